#!/usr/bin/env bash
# Installs every Debian 12 package that building, running, testing, benchmarking and fuzzing need.
# Packages already present are left alone; apt runs only when something is missing.
set -euo pipefail

PACKAGES=(
  build-essential cmake ninja-build pkg-config clang libclang-rt-14-dev clang-format
  qt6-base-dev qt6-base-dev-tools qt6-translations-l10n libqt6opengl6-dev
  libsqlite3-dev sqlite3 zlib1g-dev libjpeg62-turbo-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  qpdf poppler-utils libjpeg-turbo-progs python3 python3-xlrd libxml2-utils libreoffice-calc-nogui gnumeric
  fonts-urw-base35 fonts-liberation
  libpugixml-dev libxml2-dev
  xvfb xauth locales-all xdotool
  cups printer-driver-cups-pdf
)

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  echo "install-deps: nothing missing"
  exit 0
fi

SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
echo "install-deps: installing ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"

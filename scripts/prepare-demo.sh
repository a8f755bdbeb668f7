#!/usr/bin/env bash
# Prepares the demo working folder: the program (with the libraries delivered beside it), settings.cfg,
# dravolit.sdb in its first-run state, Languages/, Pics/hu/, Pics/en/ and Help/.
#   scripts/prepare-demo.sh BUILD_DIR DEMO_DIR [--fresh]
# An existing settings.cfg and database are kept (they hold the user's data) unless --fresh is given.
set -euo pipefail
cd "$(dirname "$0")/.."
build="$(cd "$1" && pwd)"
demo="$2"
fresh="${3:-}"
mkdir -p "$demo"
cmake --build "$build" --target fluvora -j4 >/dev/null
[ -f "$build/dravolit.sdb" ] || cmake --build "$build" --target fluvora_database -j4 >/dev/null 2>&1 || true

install -m 755 "$build/app/fluvora" "$demo/fluvora"
for lib in "$build"/calculator/libZentrope.so*; do
  [ -e "$lib" ] && cp -a "$lib" "$demo/"
done
if [ "$fresh" = "--fresh" ] || [ ! -f "$demo/settings.cfg" ]; then
  cp data/settings.cfg.template "$demo/settings.cfg"
fi
if [ "$fresh" = "--fresh" ] || [ ! -f "$demo/dravolit.sdb" ]; then
  if [ -f "$build/dravolit.sdb" ]; then
    cp "$build/dravolit.sdb" "$demo/dravolit.sdb"
  else
    echo "dravolit.sdb was not built; the program will report the missing database." >&2
  fi
fi
rm -rf "$demo/Languages" "$demo/Help" "$demo/Pics"
cp -r data/Languages "$demo/Languages"
cp -r data/Help "$demo/Help"
for lang in hu en; do
  mkdir -p "$demo/Pics/$lang"
  cp "$build"/resources/pics/Pics/$lang/*.png "$demo/Pics/$lang/"
done
echo "$demo"

#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test: once in the normal build (which also compiles the
# benchmarks, without running them) and once under AddressSanitizer and UndefinedBehaviorSanitizer; then
# builds the fuzz targets with clang and replays their seed corpora.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
export QT_QPA_PLATFORM=offscreen
jobs="$(nproc)"
status=0
for flavour in release sanitize fuzz; do
  dir=$(scripts/build.sh "$flavour" | tail -n 1)
  echo "== tests ($flavour)"
  ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
    ctest --test-dir "$dir" --output-on-failure -j "$jobs" --timeout 600 || status=1
done
exit $status

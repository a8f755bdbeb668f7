#!/usr/bin/env bash
# Installs what is missing, builds what the demo folder needs (not the tests and benchmarks), prepares the demo
# working folder ./demo and starts the program there.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
# The program, the calculator library beside it, the first-run database and the pictures of Pics/hu.
dir=$(scripts/build.sh release fluvora Zentrope fluvora_database fluvora_picture_files | tail -n 1)
demo="$PWD/demo"
mkdir -p "$demo"
if [ -x "$dir/tools/prepare-demo" ] || [ -f scripts/prepare-demo.sh ]; then
  scripts/prepare-demo.sh "$dir" "$demo"
fi
if [ -x "$demo/fluvora" ]; then
  cd "$demo"
  exec "$demo/fluvora" "$@"
fi
echo "Built into $dir. The program itself is not built yet: nothing to start in $demo."

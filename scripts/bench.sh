#!/usr/bin/env bash
# Builds the benchmarks and runs them all (or those whose name matches $1).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
dir=$(scripts/build.sh bench | tail -n 1)
for b in $(find "$dir/bench" -maxdepth 2 -type f -executable -name 'bench_*' | sort); do
  if [ -n "${1:-}" ] && [[ "$b" != *"$1"* ]]; then continue; fi
  echo "== $b"
  "$b"
done

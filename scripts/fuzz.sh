#!/usr/bin/env bash
# Builds the fuzz targets with clang (sanitizers on) and runs one for a while.
#   scripts/fuzz.sh fuzz_xml_parse 600
set -euo pipefail
cd "$(dirname "$0")/.."
target="$1"; seconds="${2:-60}"
dir=$(scripts/build.sh fuzz | tail -n 1)
bin=$(find "$dir/fuzz" -type f -executable -name "$target" | head -n 1)
corpus="fuzz-out/$target"; mkdir -p "$corpus"
seeds=""
if [ -d "fuzz/seeds/$target" ]; then seeds="fuzz/seeds/$target"; fi
"$bin" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 "$corpus" $seeds

#!/usr/bin/env bash
# Configures and builds one flavour of the project into a build folder: every target, or only those named.
#   scripts/build.sh [release|debug|sanitize|bench|fuzz] [TARGET...]   (default: release, every target)
set -euo pipefail
cd "$(dirname "$0")/.."
flavour="${1:-release}"
shift $(( $# > 0 ? 1 : 0 ))
jobs="$(nproc)"
case "$flavour" in
  # The release build compiles the benchmarks too (the test command builds it), so a change of an interface
  # they use cannot break them unseen; the bench flavour is the one to measure with.
  release)  dir=build;          args=(-DCMAKE_BUILD_TYPE=RelWithDebInfo -DFLUVORA_BENCH=ON) ;;
  debug)    dir=build-debug;    args=(-DCMAKE_BUILD_TYPE=Debug) ;;
  sanitize) dir=build-sanitize; args=(-DCMAKE_BUILD_TYPE=Debug -DFLUVORA_SANITIZE=ON) ;;
  bench)    dir=build-bench;    args=(-DCMAKE_BUILD_TYPE=Release -DFLUVORA_BENCH=ON -DFLUVORA_TESTS=OFF) ;;
  fuzz)     dir=build-fuzz;     args=(-DCMAKE_BUILD_TYPE=RelWithDebInfo -DFLUVORA_FUZZ=ON
                                      -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++) ;;
  *) echo "unknown flavour: $flavour" >&2; exit 2 ;;
esac
# Only the build folder goes to standard output (callers take its last line); the configure step's errors and
# the build's progress ([step/steps] as it goes) and errors, in full, go to standard error, so whoever runs a
# command that builds sees how far it is.
echo "build.sh: building $flavour into $dir (${*:-every target})" >&2
cmake -S . -B "$dir" -G Ninja "${args[@]}" >/dev/null
targets=()
for t in "$@"; do targets+=(--target "$t"); done
cmake --build "$dir" -j "$jobs" "${targets[@]}" >&2
echo "$dir"

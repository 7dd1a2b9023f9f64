#!/usr/bin/env bash
# Builds the frame decoder's fuzz target (clang++, libFuzzer, AddressSanitizer, UndefinedBehavior-
# Sanitizer) in build-fuzz/ and runs it on a temporary copy of fuzz/corpus/framedecoder/, so the
# committed corpus never changes. Arguments go to libFuzzer, for example:
#   bash scripts/fuzz.sh -max_total_time=30
#   bash scripts/fuzz.sh -runs=10000000
set -euo pipefail
cd "$(dirname "$0")/.."
cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
    -DOMBREL_FUZZ=ON -DOMBREL_BUILD_TESTS=OFF -DOMBREL_BUILD_BENCH=OFF >/dev/null
cmake --build build-fuzz --target fuzz_framedecoder
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
cp -r fuzz/corpus/framedecoder/. "$work/"
build-fuzz/bin/fuzz_framedecoder "$@" "$work"

#!/usr/bin/env bash
# Builds one fuzz target (clang++, libFuzzer, AddressSanitizer, UndefinedBehaviorSanitizer) in
# build-fuzz/ and runs it on a temporary copy of its corpus, fuzz/corpus/<target>/, so the
# committed corpus never changes. The first argument names the target; the rest go to libFuzzer:
#   bash scripts/fuzz.sh framedecoder -max_total_time=15
#   bash scripts/fuzz.sh modeldata -runs=10000000
set -euo pipefail
cd "$(dirname "$0")/.."
target="${1:-}"
case "$target" in
    framedecoder | modeldata) shift ;;
    *)
        echo "usage: $0 framedecoder|modeldata [libFuzzer options...]" >&2
        exit 2
        ;;
esac
cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
    -DOMBREL_FUZZ=ON -DOMBREL_BUILD_TESTS=OFF -DOMBREL_BUILD_BENCH=OFF >/dev/null
cmake --build build-fuzz --target "fuzz_$target"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
cp -r "fuzz/corpus/$target/." "$work/"
"build-fuzz/bin/fuzz_$target" "$@" "$work"

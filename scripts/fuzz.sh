#!/usr/bin/env bash
# Builds a fuzz target (clang++, libFuzzer, AddressSanitizer, UndefinedBehaviorSanitizer) in
# build-fuzz/ and runs it on a temporary copy of its corpus, fuzz/corpus/<target>/, so the
# committed corpus never changes. The first argument names the target, or `all` for every target
# run side by side (each one's log is printed when all have ended; any failure fails the script);
# the rest go to libFuzzer:
#   bash scripts/fuzz.sh framedecoder -max_total_time=15
#   bash scripts/fuzz.sh modeldata -runs=10000000
#   bash scripts/fuzz.sh picturecost -runs=1000000
#   bash scripts/fuzz.sh all -max_total_time=15
set -euo pipefail
cd "$(dirname "$0")/.."
all_targets=(framedecoder modeldata picturecost)
case "${1:-}" in
    framedecoder | modeldata | picturecost) targets=("$1") ;;
    all) targets=("${all_targets[@]}") ;;
    *)
        echo "usage: $0 framedecoder|modeldata|picturecost|all [libFuzzer options...]" >&2
        exit 2
        ;;
esac
shift
cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
    -DOMBREL_FUZZ=ON -DOMBREL_BUILD_TESTS=OFF -DOMBREL_BUILD_BENCH=OFF >/dev/null
cmake --build build-fuzz --target "${targets[@]/#/fuzz_}"

# Per input, the picture target is bounded in time and memory: a picture the rule passes that its
# reader keeps or draws at length fails the run. Its dictionary holds the names the rule reads.
# Options given to the script come after and win.
limits() {
    if [ "$1" = picturecost ]; then echo -timeout=10 -rss_limit_mb=2048 -malloc_limit_mb=1024 -dict=fuzz/picturecost.dict; fi
}

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
if [ "${#targets[@]}" -eq 1 ]; then
    cp -r "fuzz/corpus/${targets[0]}/." "$work/"
    "build-fuzz/bin/fuzz_${targets[0]}" $(limits "${targets[0]}") "$@" "$work"
    exit
fi

pids=()
for target in "${targets[@]}"; do
    mkdir "$work/$target"
    cp -r "fuzz/corpus/$target/." "$work/$target/"
    "build-fuzz/bin/fuzz_$target" $(limits "$target") "$@" "$work/$target" >"$work/$target.log" 2>&1 &
    pids+=($!)
done
failed=()
for i in "${!targets[@]}"; do
    status=0
    wait "${pids[$i]}" || status=$?
    echo "== fuzz_${targets[$i]} (exit status $status)"
    cat "$work/${targets[$i]}.log"
    if [ "$status" -ne 0 ]; then failed+=("${targets[$i]}"); fi
done
if [ "${#failed[@]}" -gt 0 ]; then
    echo "fuzz: failed: ${failed[*]}" >&2
    exit 1
fi

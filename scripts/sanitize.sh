#!/usr/bin/env bash
# Builds the whole tree with gcc's AddressSanitizer and UndefinedBehaviorSanitizer in
# build-sanitize/ and runs every test with leak detection on. Fails on a build error, a failing
# test or any sanitizer report, including one written by a process a test started (the launcher,
# the registry stand-in). Leaks that Qt's own libraries keep until exit are suppressed by
# scripts/sanitize-leaks.supp.
#
# OMBREL_SANITIZE_JOBS (default 4) limits the build and the parallel tests; the tree is built with
# ccache when it is installed. OMBREL_SANITIZE_TESTS (a CTest regular expression) runs only some
# tests.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
build="$root/build-sanitize"
jobs="${OMBREL_SANITIZE_JOBS:-4}"
started=$(date +%s)

bash scripts/setup.sh

sanitizers="-fsanitize=address,undefined"
launcher=()
if command -v ccache >/dev/null; then
    launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
    export CCACHE_BASEDIR="${CCACHE_BASEDIR:-$root}"
fi
# UndefinedBehaviorSanitizer's own reports follow UBSAN_OPTIONS' log_path only through this
# start-up hook, linked into every executable (see its comment).
mkdir -p "$build"
ubsanlog="$build/sanitize-ubsan-log.o"
if [ ! -e "$ubsanlog" ] || [ scripts/sanitize-ubsan-log.c -nt "$ubsanlog" ]; then
    gcc -c -O1 -fPIC scripts/sanitize-ubsan-log.c -o "$ubsanlog"
fi
# -O1 -g1: line tables are all a report needs, and the instrumented build of the large
# generated tables costs several times less than at -O2 -g. QT_FORCE_ASSERTS: Qt's CMake files turn
# assertions off in every configuration but Debug; this run is where a broken invariant must show.
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=g++ \
    "${launcher[@]}" \
    -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -g1 -DNDEBUG -DQT_FORCE_ASSERTS" \
    -DCMAKE_CXX_FLAGS="$sanitizers -fno-omit-frame-pointer -fno-sanitize-recover=undefined" \
    -DCMAKE_EXE_LINKER_FLAGS="$sanitizers $ubsanlog" \
    -DCMAKE_SHARED_LINKER_FLAGS="$sanitizers"
cmake --build "$build" -j"$jobs"

# Every report goes to a file of its own (<kind>.<pid>), so one from a child process whose exit
# status nobody reads still counts. gcc's two runtimes share AddressSanitizer's report path once
# UndefinedBehaviorSanitizer starts, so an AddressSanitizer report may be named ubsan.<pid>: both
# options point into the same folder.
reports="$build/sanitizer-reports"
rm -rf "$reports"
mkdir -p "$reports"
# Qt's libraries have no frame pointers: leaks are traced with the slow unwinder, so their stacks
# reach the Qt function a suppression names.
asan="halt_on_error=1:detect_stack_use_after_return=1:strict_init_order=1:log_path=$reports/asan"
export LSAN_OPTIONS="suppressions=$root/scripts/sanitize-leaks.supp:print_suppressions=0"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1:log_path=$reports/ubsan"
# OMBREL_SANITIZE_TESTS, a CTest regular expression, runs only the tests it matches.
only=()
if [ -n "${OMBREL_SANITIZE_TESTS:-}" ]; then only=(-R "$OMBREL_SANITIZE_TESTS"); fi

status=0
ASAN_OPTIONS="detect_leaks=1:fast_unwind_on_malloc=0:$asan" \
    ctest --test-dir "$build" --output-on-failure -j"$jobs" -LE xvfb "${only[@]}" || status=1
# The OpenGL tests under a virtual X server (label xvfb) draw with Mesa's software rasteriser: the
# slow unwinder hangs inside it, and its JIT keeps allocations no stack can name. They run with
# both sanitizers but without leak detection.
ASAN_OPTIONS="detect_leaks=0:$asan" \
    ctest --test-dir "$build" --output-on-failure -j"$jobs" -L xvfb "${only[@]}" || status=1

shopt -s nullglob
found=("$reports"/*)
if [ "${#found[@]}" -gt 0 ]; then
    for report in "${found[@]}"; do
        echo "==== $(basename "$report")"
        cat "$report"
    done
    echo "sanitize: ${#found[@]} sanitizer report(s) in $reports"
    status=1
fi
echo "sanitize: $(( $(date +%s) - started )) s"
if [ "$status" -ne 0 ]; then
    echo "sanitize: FAILED"
else
    echo "sanitize: clean"
fi
exit "$status"

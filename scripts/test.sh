#!/usr/bin/env bash
# Installs what is needed, builds everything (library, tools, tests, benchmarks), runs every test,
# checks that no test wrote beside the build's own executables, then fuzzes the frame decoder, the
# data objects' loading and the reading of picture headers for 15 seconds each, side by side.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build

launcher_digest() { md5sum build/bin/ombrel-launcher | cut -d' ' -f1; }
before="$(launcher_digest)"
rm -f build/bin/ombrel-launcher.cfg build/bin/ombrel_hostname.cfg
# Most tests wait (on loopback, timers, a virtual X server) more than they compute: a few more
# at a time than there are cores keeps the cores busy.
ctest --test-dir build --output-on-failure -j"$(($(nproc) + 4))"

# Tests run from build/bin: a client root or launcher built with the process's own folder would
# leave its configuration files there, or replace the launcher.
for f in ombrel-launcher.cfg ombrel_hostname.cfg; do
    if [ -e "build/bin/$f" ]; then
        echo "test: a test wrote build/bin/$f" >&2
        exit 1
    fi
done
if [ "$(launcher_digest)" != "$before" ]; then
    echo "test: a test replaced build/bin/ombrel-launcher" >&2
    exit 1
fi

bash scripts/fuzz.sh all -max_total_time=15

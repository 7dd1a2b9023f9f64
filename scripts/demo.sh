#!/usr/bin/env bash
# The launcher's road end to end, on this machine only: installs what is needed, builds the
# launcher and the registry stand-in, prepares a temporary application folder holding the
# launcher and an old build of a small demo application, serves a newer build from the registry
# stand-in on 127.0.0.1:13000, runs the launcher (headless when there is no display) and shows
# that the update was installed and started. Everything it creates is removed on the way out.
set -euo pipefail
cd "$(dirname "$0")/.."
root="$(pwd)"

bash scripts/setup.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build --target ombrel-launcher ombrel-registry

work="$(mktemp -d "${TMPDIR:-/tmp}/ombrel-demo.XXXXXX")"
registry_pid=""
cleanup() {
    if [ -n "$registry_pid" ] && kill -0 "$registry_pid" 2>/dev/null; then
        kill "$registry_pid" 2>/dev/null || true
        wait "$registry_pid" 2>/dev/null || true
    fi
    rm -rf "$work"
}
trap cleanup EXIT

app="$work/app"
builds="$work/builds"
mkdir -p "$app" "$builds"

# A copy, not a link: the launcher looks for the applications beside its real location.
cp "$root/build/bin/ombrel-launcher" "$app/ombrel-launcher"

# The demo application: build 1 is installed, build 2 waits on the registry.
demo_app() {
    printf '#!/bin/sh\n# Ombrel PMS demo, build %s\necho "Ombrel PMS demo, build %s, started at $(date +%%T)" > "$(dirname "$0")/started.txt"\n' "$1" "$1"
}
demo_app 1 > "$app/ombrel-pms"
chmod 755 "$app/ombrel-pms"
demo_app 2 > "$builds/OMBREL_PMS"

echo "== registry stand-in"
"$root/build/bin/ombrel-registry" --builds "$builds" > "$work/registry.log" 2>&1 &
registry_pid=$!
for _ in $(seq 50); do
    grep -q "listening on" "$work/registry.log" 2>/dev/null && break
    kill -0 "$registry_pid" 2>/dev/null || break
    sleep 0.1
done
if ! grep -q "listening on" "$work/registry.log"; then
    cat "$work/registry.log"
    echo "demo: the registry stand-in did not start (is 127.0.0.1:13000 in use?)" >&2
    exit 1
fi
cat "$work/registry.log"

echo "== installed before: $(md5sum < "$app/ombrel-pms" | cut -d' ' -f1) (build 1)"
echo "== launcher"
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
    export QT_QPA_PLATFORM=offscreen QT_QUICK_BACKEND=software
    echo "(no display: the window is drawn offscreen)"
fi
set +e
timeout 60 "$app/ombrel-launcher" --app=OMBREL_PMS --registry=127.0.0.1
launcher_rc=$?
set -e
echo "== launcher exit code: $launcher_rc"

for _ in $(seq 100); do
    [ -s "$app/started.txt" ] && break
    sleep 0.1
done

echo "== registry log"
tail -n +2 "$work/registry.log"
echo "== installed after:  $(md5sum < "$app/ombrel-pms" | cut -d' ' -f1), served: $(md5sum < "$builds/OMBREL_PMS" | cut -d' ' -f1)"
echo "== permissions: $(stat -c '%A' "$app/ombrel-pms")"
if [ "$launcher_rc" -eq 0 ] && cmp -s "$app/ombrel-pms" "$builds/OMBREL_PMS" && grep -q "build 2" "$app/started.txt" 2>/dev/null; then
    echo "== the application says: $(cat "$app/started.txt")"
    echo "demo: update installed and application started"
else
    echo "demo: FAILED" >&2
    exit 1
fi

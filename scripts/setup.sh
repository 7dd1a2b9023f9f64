#!/usr/bin/env bash
# Installs every Debian package the build, the tests and the demo need. Idempotent: when all is
# there it only checks and returns.
set -euo pipefail

packages=(
    cmake ninja-build g++ pkg-config zlib1g-dev libjpeg-dev
    qtbase5-dev qtbase5-private-dev qtdeclarative5-dev qtdeclarative5-dev-tools
    libqt5websockets5-dev libqt5svg5-dev libqt5svg5
    qml-module-qtquick2 qml-module-qtquick-window2 qml-module-qttest
    qml-module-qtquick-controls2 qml-module-qtquick-layouts qml-module-qtqml-models2
    qml-module-qtquick-shapes qml-module-qtgraphicaleffects
    xvfb xauth libgl1-mesa-dri shared-mime-info locales
    python3 fonts-dejavu-core
    glslang-tools spirv-cross
    clang libclang-rt-14-dev
    binutils-mingw-w64-x86-64
)

missing=()
for p in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
        missing+=("$p")
    fi
done

sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then sudo_cmd=(sudo); fi

if [ "${#missing[@]}" -gt 0 ]; then
    echo "setup: installing ${missing[*]}"
    "${sudo_cmd[@]}" apt-get update -qq
    DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq "${missing[@]}" >/dev/null
fi

# Tests that format dates under a French system locale need fr_FR.UTF-8.
if ! locale -a 2>/dev/null | grep -qi '^fr_FR\.utf-\?8$'; then
    echo "setup: generating the fr_FR.UTF-8 locale"
    "${sudo_cmd[@]}" sed -i 's/^# *\(fr_FR.UTF-8 UTF-8\)/\1/' /etc/locale.gen
    grep -q '^fr_FR.UTF-8 UTF-8' /etc/locale.gen || echo 'fr_FR.UTF-8 UTF-8' | "${sudo_cmd[@]}" tee -a /etc/locale.gen >/dev/null
    "${sudo_cmd[@]}" locale-gen >/dev/null
fi
echo "setup: all packages present"

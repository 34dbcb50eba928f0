#!/usr/bin/env bash
# Installs every Debian package the game, its tests and its benchmarks need.
# Idempotent: quiet and quick when everything is already present.
set -euo pipefail

packages=(
    build-essential cmake ccache
    clang libclang-rt-14-dev
    libsdl2-dev libsdl2-ttf-dev fonts-noto-cjk
    libbox2d-dev libsqlite3-dev libpugixml-dev nlohmann-json3-dev
    libcli11-dev libfmt-dev libstb-dev
    pkg-config libglib2.0-dev dbus-daemon
    libgtest-dev libgmock-dev libbenchmark-dev
    xvfb sox python3
    desktop-file-utils appstream man-db
)

missing=()
for p in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
        missing+=("$p")
    fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "install-deps: installing ${missing[*]}"
sudo=""
if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -qq
$sudo apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null

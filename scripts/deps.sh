#!/usr/bin/env bash
# Installs the Debian packages the project builds, runs and tests with, but only those missing,
# so that a machine that has them all pays a single dpkg query. The generator draws its labels
# in DejaVu and Liberation, italics included, so the fonts are part of the build. clang and its
# runtime libraries build the store a second time with sanitizers and libFuzzer. The Debian package
# is made by CPack, which asks dpkg-shlibdeps (dpkg-dev, reading the binary through file) for its
# dependencies; its test checks it with lintian. openbox stands for a desktop's window manager in the
# tests of focus and stacking, which read what it reports with xprop (x11-utils) and xdotool.
set -euo pipefail

packages=(
    cmake ninja-build g++ pkg-config
    qt6-base-dev qt6-base-dev-tools libgl-dev
    libjpeg62-turbo-dev libfontconfig-dev
    libgtest-dev libbenchmark-dev
    clang libclang-rt-14-dev
    fonts-dejavu-core fonts-dejavu-extra fonts-liberation2
    xvfb xauth xdotool x11-utils openbox imagemagick hyperfine
    desktop-file-utils appstream
    dbus at-spi2-core python3-pyatspi weston qt6-wayland
    dpkg-dev file lintian
)

missing=()
for p in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
        missing+=("$p")
    fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
sudo=""
if [ "$(id -u)" -ne 0 ]; then
    command -v sudo >/dev/null || { echo "Need root or sudo to install: ${missing[*]}" >&2; exit 1; }
    sudo="sudo"
fi
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -q
$sudo apt-get install -y -q --no-install-recommends "${missing[@]}"

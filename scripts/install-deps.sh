#!/usr/bin/env bash
# Installs every Debian package Morvetta needs to build, test and run its tools.
# Safe to run again: apt-get skips what is already installed.
set -euo pipefail

packages=(
    build-essential cmake ninja-build pkg-config git python3
    juce-modules-source fst-dev lv2-dev lilv-utils sordi jalv jackd2
    libflac-dev libvorbis-dev libogg-dev libjack-jackd2-dev libexpat1-dev
    libgtest-dev libbenchmark-dev
    xvfb xauth evilwm x11-utils libxtst-dev
    clang libclang-rt-14-dev lld
    clang-format
    zlib1g-dev fonts-noto-extra fonts-klaudia-berenika
    dpkg-dev lintian groff-base appstream
    zam-plugins
)

missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done

if [ ${#missing[@]} -eq 0 ]; then
    echo "install-deps: all packages present"
    exit 0
fi

sudo=""
if [ "$(id -u)" -ne 0 ]; then
    sudo="sudo"
fi

echo "install-deps: installing ${missing[*]}"
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq "${missing[@]}"

#!/usr/bin/env bash
# Installs the Debian 12 packages the client, its tools and its tests need
# (with fallback fonts for Chinese, Japanese and Korean text and for colour
# emoji, with a monochrome one for symbols past them,
# clang with its fuzzer runtime for the fuzz harnesses, and xdotool and xwd
# for the journey's remote keys and screenshots, and iproute2 for the cable
# watcher's virtual interfaces).
# Packages named as arguments are installed too (the packaging and armhf
# scripts add theirs). Installs only what is missing; safe to run again.
set -euo pipefail

packages=(
    cmake g++ make pkg-config
    qtbase5-dev qtscript5-dev libqt5webkit5-dev libqt5sql5-sqlite libqt5networkauth5-dev
    openssl fonts-freefont-ttf fonts-wqy-microhei fonts-noto-color-emoji fonts-symbola xvfb xauth
    clang libclang-rt-14-dev
    xdotool x11-apps
    iproute2
    "$@"
)

missing=()
for package in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" || missing+=("$package")
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
echo "Installing: ${missing[*]}"
$sudo apt-get update -qq
# Some of the PC's own Qt packages move to the same version as armhf ones.
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends \
    -o DPkg::Lock::Timeout=600 "${missing[@]}"

#!/usr/bin/env bash
# Installs what building for the TV's processor (32-bit ARM, Debian armhf)
# needs on a Debian 12 PC: the cross compiler, the armhf Qt development
# packages beside the PC's own, the user-mode emulator that runs armhf
# programs, and lintian for the packages. Installs only what is missing;
# safe to run again.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh   # the PC's own Qt: moc and rcc, openssl, fonts, xvfb

sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"

packages=(
    crossbuild-essential-armhf qemu-user-static binfmt-support lintian file
    qtbase5-dev:armhf qtscript5-dev:armhf libqt5webkit5-dev:armhf
    libqt5sql5-sqlite:armhf libqt5networkauth5-dev:armhf
)

if ! dpkg --print-foreign-architectures | grep -qx armhf; then
    echo "Adding the armhf architecture to dpkg"
    $sudo dpkg --add-architecture armhf
    $sudo apt-get update -qq
fi

missing=()
for package in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" || missing+=("$package")
done
if [ ${#missing[@]} -gt 0 ]; then
    echo "Installing: ${missing[*]}"
    $sudo apt-get update -qq
    # Some of the PC's own Qt packages move to the same version as the armhf ones.
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends \
        -o DPkg::Lock::Timeout=600 "${missing[@]}"
fi

# armhf programs run directly (the tests start them) through binfmt_misc.
# QEMU_LD_PREFIX stays unset: the emulator finds the armhf libraries through
# the multiarch paths, and pointing it at the cross sysroot breaks Qt.
if [ ! -e /proc/sys/fs/binfmt_misc/status ]; then
    $sudo mount -t binfmt_misc binfmt_misc /proc/sys/fs/binfmt_misc
fi
if [ ! -e /proc/sys/fs/binfmt_misc/qemu-arm ]; then
    $sudo update-binfmts --enable qemu-arm
fi

#!/usr/bin/env bash
# Installs what building for the TV's processor (32-bit ARM, Debian armhf)
# needs on a Debian 12 PC: the cross compiler, the armhf Qt development
# packages beside the PC's own, the user-mode emulator that runs armhf
# programs, and lintian for the packages. Installs only what is missing;
# safe to run again.
set -euo pipefail
cd "$(dirname "$0")/.."
sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
if ! dpkg --print-foreign-architectures | grep -qx armhf; then
    echo "Adding the armhf architecture to dpkg"
    $sudo dpkg --add-architecture armhf
fi
# The PC's own Qt (moc and rcc), openssl, fonts and xvfb, and for the TV:
scripts/setup.sh \
    crossbuild-essential-armhf qemu-user-static binfmt-support lintian file dpkg-dev \
    qtbase5-dev:armhf qtscript5-dev:armhf libqt5webkit5-dev:armhf \
    libqt5sql5-sqlite:armhf libqt5networkauth5-dev:armhf

# armhf programs run directly (the tests start them) through binfmt_misc.
# QEMU_LD_PREFIX stays unset: the emulator finds the armhf libraries through
# the multiarch paths, and pointing it at the cross sysroot breaks Qt.
if [ ! -e /proc/sys/fs/binfmt_misc/status ]; then
    $sudo mount -t binfmt_misc binfmt_misc /proc/sys/fs/binfmt_misc
fi
if [ ! -e /proc/sys/fs/binfmt_misc/qemu-arm ]; then
    $sudo update-binfmts --enable qemu-arm
fi

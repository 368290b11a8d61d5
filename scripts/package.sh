#!/usr/bin/env bash
# Makes the Debian package of the client from a build folder (default build/,
# or build-armhf/ for the TV) and checks it with lintian; the findings that
# remain are explained in packaging/lintian-overrides.
set -euo pipefail
cd "$(dirname "$0")/.."
dir=${1:-build}
(cd "$dir" && cpack -G DEB >/dev/null)
package=$(ls -t "$dir"/murmelo_*.deb | head -n 1)
echo "$package"
dpkg-deb --info "$package" | sed -n '/Package:/,$p'
lintian --info --display-info --show-overrides "$package"

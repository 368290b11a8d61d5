#!/usr/bin/env bash
# Fails on any include under src/ that points up the layer order, printing the
# offending line. Layers only look down:
#   platform -> core -> net -> data -> ui -> account -> screens -> app
# The toolkit (ui) also stays off what posts to the service or writes a
# cache: the API actions, the request doors, the managers and the broker. It
# may read records to show them; the layers above run the actions for it.
# Pictures are the exception: showing one is asking the picture manager for
# it (ui/download.cpp).
# Usage: check-layers.sh [ROOT]   (ROOT holds src/; default: this checkout)
set -euo pipefail
root=$(cd "${1:-"$(dirname "$0")/../.."}" && pwd)
cd "$root"

find src -mindepth 2 -type f \( -name '*.h' -o -name '*.cpp' \) | sort | xargs awk '
BEGIN {
    split("platform core net data ui account screens app", order, " ")
    for (i in order) rank[order[i]] = i
}
FNR == 1 {
    split(FILENAME, parts, "/")
    own = parts[2]
    if (!(own in rank)) { print FILENAME ": folder \"" own "\" is not a layer"; bad = 1; nextfile }
}
/^[ \t]*#[ \t]*include[ \t]*"/ {
    target = $0
    sub(/^[^"]*"/, "", target)
    sub(/".*$/, "", target)
    if (target ~ /\.\./) { print FILENAME ":" FNR ": " $0 "  (relative include leaves the folder)"; bad = 1; next }
    if (target !~ /\//) next
    split(target, path, "/")
    if ((path[1] in rank) && rank[path[1]] + 0 > rank[own] + 0) {
        print FILENAME ":" FNR ": " $0 "  (" own " may not use " path[1] ")"
        bad = 1
    }
    if (own == "ui" && target ~ /^(net\/(murmeloapi|postrequest|connection)|data\/((tweets|users|friends|messages)manager|datahunter|packagedownloader|loadrunner))\.h$/) {
        print FILENAME ":" FNR ": " $0 "  (ui may not post or write a cache)"
        bad = 1
    }
}
END {
    if (bad) exit 1
    print "layers: every include looks down"
}' || exit 1

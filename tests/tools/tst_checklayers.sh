#!/usr/bin/env bash
# The layer check on small trees: a clean one passes, a planted upward include
# fails and is named with its line, and so does a relative include.
set -uo pipefail
check=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

plant() {  # plant TREE FILE LINES...
    local tree=$1 file=$2
    shift 2
    mkdir -p "$work/$tree/$(dirname "$file")"
    printf '%s\n' "$@" >"$work/$tree/$file"
}

expect() {  # expect NAME STATUS PATTERN TREE
    local name=$1 status=$2 pattern=$3 output rc
    output=$("$check" "$work/$4" 2>&1)
    rc=$?
    if { [ "$status" = pass ] && [ $rc -ne 0 ]; } || { [ "$status" = fail ] && [ $rc -eq 0 ]; } \
        || ! grep -qF -- "$pattern" <<<"$output"; then
        echo "FAIL $name: exit $rc, output:"
        echo "$output"
        failures=$((failures + 1))
    else
        echo "PASS $name"
    fi
}

plant clean src/core/config.h '#pragma once'
plant clean src/net/fetch.cpp '#include "fetch.h"' '#include "core/config.h"' '#include <QString>'
plant clean src/app/main.cpp '#include "screens/home.h"' '#include "platform/ipc.h"'
expect "downward includes pass" pass "every include looks down" clean

plant upward src/core/config.h '#pragma once'
plant upward src/net/fetch.cpp '#include "core/config.h"' '#include "ui/popup.h"'
expect "upward include fails with its line" fail 'src/net/fetch.cpp:2: #include "ui/popup.h"  (net may not use ui)' upward

plant sideways src/data/tweet.cpp '#include "../ui/popup.h"'
expect "relative include fails" fail 'src/data/tweet.cpp:1: #include "../ui/popup.h"' sideways

plant poster src/ui/detail.cpp '#include "data/tweet_data_s.h"' '#include "net/murmeloapi.h"'
expect "toolkit include of a poster fails" fail 'src/ui/detail.cpp:2: #include "net/murmeloapi.h"  (ui may not post or write a cache)' poster

plant cachewriter src/ui/detail.cpp '#include "data/tweetsmanager.h"'
expect "toolkit include of a manager fails" fail 'src/ui/detail.cpp:1: #include "data/tweetsmanager.h"  (ui may not post or write a cache)' cachewriter

plant stray src/widgets/thing.cpp '#include "core/config.h"'
expect "unknown folder fails" fail 'src/widgets/thing.cpp: folder "widgets" is not a layer' stray

echo "$((6 - failures)) passed, $failures failed"
[ "$failures" -eq 0 ]

#!/usr/bin/env python3
"""Sums up valgrind memcheck logs: every error and every definitely or
indirectly lost block whose stack has a frame of our own code (src/),
grouped by kind and the first such frame; the rest only as counts.

Usage: valgrind_summary.py LOG...   (exit 1 when our code has findings)"""

import collections
import re
import sys

FRAME = re.compile(r"==\d+==\s+(?:at|by) 0x[0-9A-F]+: (.*)")
HEAD = re.compile(r"==\d+== (\S.*)")
OURS = re.compile(r"\((src/[^)]+)\)")


def blocks(path):
    """Yields (headline, frames) of each report in the log."""
    head, frames = None, []
    with open(path, errors="replace") as log:
        for line in log:
            frame = FRAME.match(line)
            if frame and head:
                frames.append(frame.group(1))
                continue
            text = HEAD.match(line)
            if text and not text.group(1).startswith(("Address ", "Block ", "Uninitialised value")):
                if head and frames:
                    yield head, frames
                head, frames = text.group(1), []
            elif not text and head and frames:
                yield head, frames
                head, frames = None, []
        if head and frames:
            yield head, frames


def kind_of(headline):
    if "definitely lost" in headline:
        return "definitely lost"
    if "indirectly lost" in headline:
        return "indirectly lost"
    if "lost in loss record" in headline:
        return None  # possibly lost or still reachable: not ours to judge
    return re.sub(r"\s+of size \d+|\d+ bytes.*", "", headline).strip()


def main(paths):
    ours = collections.OrderedDict()
    others = collections.Counter()
    summaries = []
    for path in paths:
        with open(path, errors="replace") as log:
            summaries += [l.split("== ", 1)[1].strip() for l in log
                          if "ERROR SUMMARY" in l or "definitely lost:" in l or "indirectly lost:" in l]
        for headline, frames in blocks(path):
            kind = kind_of(headline)
            if not kind:
                continue
            own = next((OURS.search(f) for f in frames if OURS.search(f)), None)
            if not own:
                others[kind] += 1
                continue
            key = (kind, own.group(1))
            entry = ours.setdefault(key, {"count": 0, "headline": headline, "frames": frames})
            entry["count"] += 1
    print("valgrind's own totals:")
    for line in summaries:
        print("  " + line)
    print("reports without a frame of ours (libraries): %s"
          % (", ".join("%d %s" % (n, k) for k, n in others.most_common()) or "none"))
    if not ours:
        print("reports with a frame in src/: none")
        return 0
    print("reports with a frame in src/: %d" % len(ours))
    for (kind, where), entry in ours.items():
        print("- %s at %s (%d×): %s" % (kind, where, entry["count"], entry["headline"]))
        for frame in entry["frames"][:12]:
            print("      " + frame)
    return 1


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))

"""The client's on-screen keyboard as the viewer sees it: which character
each key types and where the arrows lead, so that text is typed the way a
remote types it, key by key with the arrows and OK."""

from collections import deque

# (first, last) key index of each row, top to bottom.
ROWS = [(0, 12), (13, 24), (25, 34), (35, 46), (47, 54)]
# Where Up and Down lead from each key, in key order.
UP = [0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12,
      0, 1, 2, 3, 4, 5, 6, 7, 8, 10, 11, 12,
      13, 14, 15, 16, 17, 18, 19, 22, 23, 24,
      25, 26, 27, 28, 29, 30, 31, 31, 31, 32, 33, 34,
      35, 37, 38, 40, 41, 43, 44, 45]
DOWN = [13, 14, 15, 16, 17, 18, 19, 20, 21, 21, 22, 23, 24,
        25, 26, 27, 28, 29, 30, 31, 31, 31, 32, 33, 34,
        36, 37, 38, 39, 40, 41, 42, 44, 45, 46,
        47, 47, 48, 49, 49, 50, 51, 51, 52, 53, 54, 54,
        47, 48, 49, 50, 51, 52, 53, 54]
LABELS = ("qwertyuiop123" "asdfghjkl456" "zxcvbnm789" ",._@*:;?!+0.") 
SPACE = 51
ENTER = 54


def _row_of(index):
    return next(row for row in ROWS if row[0] <= index <= row[1])


def _moves(index):
    first, last = _row_of(index)
    yield "left", last if index == first else index - 1
    yield "right", first if index == last else index + 1
    yield "up", UP[index]
    yield "down", DOWN[index]


def key_of(char):
    if char == " ":
        return SPACE
    index = LABELS.find(char)
    if index < 0:
        raise ValueError("no key for %r on the on-screen keyboard" % char)
    return index


def path(start, goal):
    """The shortest list of arrow names from key start to key goal."""
    seen = {start: []}
    queue = deque([start])
    while queue:
        index = queue.popleft()
        if index == goal:
            return seen[index]
        for name, target in _moves(index):
            if target not in seen:
                seen[target] = seen[index] + [name]
                queue.append(target)
    raise ValueError("key %d cannot be reached" % goal)


def remote_keys(text, finish=True):
    """The remote keys that type text from the first key (where the keyboard
    opens) and, with finish, press Enter."""
    keys, at = [], 0
    goals = [key_of(c) for c in text] + ([ENTER] if finish else [])
    for goal in goals:
        keys += path(at, goal) + ["ok"]
        at = goal
    return keys

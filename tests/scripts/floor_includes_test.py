#!/usr/bin/env python3
"""The floors hold: no source under src/ includes a header of a floor above its own.

The floors are the README's floor table (its Layout section, read by tests/floors/floor_table.py): each
row names a floor and its folder, bottom to top. A file belongs to the folder of the table that holds
it. `app/` is the top: nothing includes it. Includes are read as written, `"folder/File.h"` from src/
or `"File.h"` beside the file; a system header is not a floor. The check also finds folders that
include each other in a circle.

usage: floor_includes_test.py PROJECT_DIR
"""
import os
import re
import sys

top = sys.argv[1] if len(sys.argv) > 1 else "."
src = os.path.join(top, "src")

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "floors"))
from floor_table import FloorTable  # noqa: E402

table = FloorTable.read(os.path.join(top, "README.md"))
if not len(table):
    print("floors: no floor table in the README's Layout section")
    sys.exit(1)
rank = {folder.rstrip("/"): n for n in range(len(table)) for folder in table.folders(n)}


def floor_of(path):
    """The deepest table folder holding path (relative to src/), or None."""
    parts = path.split("/")[:-1]
    while parts:
        folder = "/".join(parts)
        if folder in rank:
            return folder
        parts.pop()
    return None


failures = []
edges = {}
unplaced = set()
for dirpath, _, files in os.walk(src):
    for name in files:
        if not name.endswith((".h", ".cpp")):
            continue
        path = os.path.relpath(os.path.join(dirpath, name), src)
        own = floor_of(path)
        if own is None:
            unplaced.add(os.path.dirname(path))
            continue
        for number, line in enumerate(open(os.path.join(src, path), encoding="utf-8", errors="replace"), 1):
            m = re.match(r'\s*#\s*include\s+"([^"]+)"', line)
            if not m:
                continue
            target = m.group(1)
            beside = os.path.normpath(os.path.join(os.path.dirname(path), target))
            if os.path.exists(os.path.join(src, beside)):
                target = beside
            elif not os.path.exists(os.path.join(src, target)):
                continue  # not a header of src/ (platform/, the standard library)
            other = floor_of(target)
            if other is None or other == own:
                continue
            edges.setdefault(own, set()).add(other)
            if other == "app" or rank[other] > rank[own]:
                failures.append(f"src/{path}:{number}: {own}/ includes {target}, of the floor above, {other}/")

for folder in sorted(unplaced):
    failures.append(f"src/{folder}/: a folder the README's floor table does not name")


# Circles among folders: a folder that reaches itself through includes.
def reaches(start):
    seen, stack = set(), [start]
    while stack:
        for nxt in edges.get(stack.pop(), ()):
            if nxt == start:
                return True
            if nxt not in seen:
                seen.add(nxt)
                stack.append(nxt)
    return False


for folder in sorted(f for f in edges if reaches(f)):
    failures.append(f"src/{folder}/: in a circle of folders that include each other")

for failure in failures:
    print(failure)
if failures:
    print(f"floors: {len(failures)} includes or folders break the floor table")
    sys.exit(1)
print(f"floors: {len(rank)} folders, every include runs down the floor table")

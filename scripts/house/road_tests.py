#!/usr/bin/env python3
"""Keeps doc/run.md's table of which test program plays which road.

A road is a player script: scripts/*.play (the roads of scripts/run) and scripts/roads/*.play. A test
plays a road when its source under tests/ (or a benchmark's under bench/, or scripts/run) names the
script's path. The table between the lines
"<!-- road-tests: begin -->" and "<!-- road-tests: end -->" of doc/run.md lists every road, in order of
name, with the test sources that play it. Without arguments this fails, naming the difference, when the
table is not the one the tree gives (or a road no test plays); with --write it writes the table again.

usage: scripts/house/road_tests.py [--write] [ROOT]   (the project's root; default: the current folder)
"""
import glob
import os
import re
import sys

DOC = 'doc/run.md'
BEGIN, END = '<!-- road-tests: begin -->', '<!-- road-tests: end -->'
NAMED = re.compile(r'scripts/(?:roads/)?[a-z0-9-]+\.play')


def table(root):
    roads = sorted(os.path.relpath(p, root) for p in
                   glob.glob(os.path.join(root, 'scripts/*.play')) + glob.glob(os.path.join(root, 'scripts/roads/*.play')))
    players = {road: set() for road in roads}
    sources = [os.path.join(root, 'scripts/run')]
    for folder in ('tests', 'bench'):
        for kind in ('cpp', 'h'):
            sources += glob.glob(os.path.join(root, folder, '**', '*.' + kind), recursive=True)
    for path in sources:
        with open(path, encoding='utf-8', errors='replace') as f:
            for road in set(NAMED.findall(f.read())):
                if road in players:
                    players[road].add(os.path.relpath(path, root))
    lines = ['| Road | What plays it |', '|---|---|']
    unplayed = []
    for road in roads:
        if not players[road]:
            unplayed.append(road)
        tests = ', '.join('`%s`' % t for t in sorted(players[road])) or 'none'
        lines.append('| `%s` | %s |' % (road, tests))
    return '\n'.join(lines), unplayed


def main(argv):
    write = '--write' in argv
    rest = [a for a in argv if a != '--write']
    root = rest[0] if rest else '.'
    path = os.path.join(root, DOC)
    with open(path, encoding='utf-8') as f:
        text = f.read()
    if BEGIN not in text or END not in text:
        print('road_tests: %s has no %s ... %s lines' % (DOC, BEGIN, END))
        return 1
    head, rest_text = text.split(BEGIN, 1)
    kept, tail = rest_text.split(END, 1)
    wanted, unplayed = table(root)
    if write:
        with open(path, 'w', encoding='utf-8') as f:
            f.write(head + BEGIN + '\n' + wanted + '\n' + END + tail)
        print('road_tests: %s written' % DOC)
    elif kept.strip() != wanted:
        old, new = kept.strip().splitlines(), wanted.splitlines()
        for line in sorted(set(old) ^ set(new)):
            print('road_tests: %s %s' % ('has' if line in old else 'lacks', line))
        print('road_tests: %s\'s road table is not current (scripts/house/road_tests.py --write)' % DOC)
        return 1
    for road in unplayed:
        print('road_tests: no test plays %s' % road)
    if unplayed:
        return 1
    print('road_tests: %d roads, each played' % (len(wanted.splitlines()) - 2))
    return 0


if __name__ == '__main__':
    sys.exit(main(sys.argv[1:]))

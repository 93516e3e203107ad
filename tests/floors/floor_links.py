#!/usr/bin/env python3
"""Checks that every floor of the library links with only the floors below it.

Reads the symbols each object file of the library defines and uses (nm) and fails, naming the object,
the symbol and the floor that defines it, when an object uses a symbol that only objects of a higher
floor define. Within a floor whose folder has rooms (sub-folders), the rooms call into the folder's own
files and never back nor into each other: it also fails when an object uses a symbol of its floor that
only another room defines. This is what linking each floor alone with the floors below it and -Wl,--no-undefined
would find, without linking a library for every floor. A symbol that no object of the library defines
(the platform's, the standard library's, a sanitizer's) is not the floors' business.

usage: floor_links.py README OBJECT_LIST OBJECT_DIR [NM]
  README        the README, whose Layout table is the floor table
  OBJECT_LIST   the library's object files, one a line
  OBJECT_DIR    the folder they sit in (CMakeFiles/umbrafel.dir), mirroring src/
"""
import os
import subprocess
import sys

from floor_table import FloorTable


def object_files(listing, root):
    """(source relative to src/, object path) for each object of the listing. The library's
    precompiled header (cmake_pch.hxx.gch, .pch under clang) is listed among its objects but defines
    no symbol of a floor: it is left out."""
    found = []
    with open(listing, encoding='utf-8') as lines:
        for path in (line.strip() for line in lines):
            if path.endswith('.o'):
                found.append((os.path.relpath(path, root)[:-len('.o')], path))
    return sorted(found)


def read_symbols(nm, objects):
    """Per object path: (defined, used), sets of symbol names."""
    table = {path: (set(), set()) for _, path in objects}
    paths = [path for _, path in objects]
    for start in range(0, len(paths), 200):
        batch = paths[start:start + 200]
        out = subprocess.run([nm, '-A', '-P', '-g'] + batch, check=True, capture_output=True,
                             text=True).stdout
        for line in out.splitlines():
            # "path: symbol type [value size]"; the path ends at the first ": ".
            path, _, rest = line.partition(': ')
            fields = rest.split()
            if len(fields) < 2 or path not in table:
                continue
            symbol, kind = fields[0], fields[1]
            defined, used = table[path]
            (used if kind == 'U' else defined).add(symbol)
    return table


def room_of(floors, source):
    """The floor's folder, or the room of it (its sub-folder), that holds a source."""
    floor = floors.floor_of(source)
    folder = next(f for f in floors.folders(floor) if source.startswith(f))
    rest = source[len(folder):]
    return folder + rest.split('/')[0] + '/' if '/' in rest else folder


def room_faults(floors, objects, symbols):
    """The uses of a symbol of the same floor that only another room of it defines."""
    rooms = {}  # symbol -> the rooms that define it, per floor
    for source, path in objects:
        for symbol in symbols[path][0]:
            rooms.setdefault(symbol, {}).setdefault(floors.floor_of(source), set()).add(room_of(floors, source))
    faults = []
    for source, path in objects:
        floor, room = floors.floor_of(source), room_of(floors, source)
        folder = next(f for f in floors.folders(floor) if source.startswith(f))
        for symbol in sorted(symbols[path][1]):
            defined = rooms.get(symbol, {})
            if any(n < floor for n in defined) or floor not in defined:
                continue
            if room not in defined[floor] and folder not in defined[floor]:
                faults.append(f'{source} (room {room}) uses {symbol}, defined only in '
                              f'{", ".join(sorted(defined[floor]))} of its floor')
    return faults


def main(argv):
    if len(argv) < 4:
        print(__doc__, file=sys.stderr)
        return 2
    floors = FloorTable.read(argv[1])
    nm = argv[4] if len(argv) > 4 and argv[4] else 'nm'
    objects = object_files(argv[2], argv[3])
    missing = [path for _, path in objects if not os.path.exists(path)]
    if not objects or missing:
        print(f'floor_links: no object files listed in {argv[2]}, or not built: {missing[:3]}',
              file=sys.stderr)
        return 2
    unplaced = [source for source, _ in objects if floors.floor_of(source) is None]
    if unplaced:
        for source in unplaced:
            print(f'{source}: in no floor of the table', file=sys.stderr)
        return 1
    symbols = read_symbols(nm, objects)
    # The lowest floor that defines each symbol.
    lowest = {}
    for source, path in objects:
        floor = floors.floor_of(source)
        for symbol in symbols[path][0]:
            if symbol not in lowest or floor < lowest[symbol][0]:
                lowest[symbol] = (floor, source)
    faults = []
    for source, path in objects:
        floor = floors.floor_of(source)
        for symbol in sorted(symbols[path][1]):
            if symbol in lowest and lowest[symbol][0] > floor:
                above, where = lowest[symbol]
                faults.append(f'{source} (floor {floors.name(floor)}) uses {symbol}, defined only on '
                              f'floor {floors.name(above)} and above ({where})')
    faults += room_faults(floors, objects, symbols)
    for fault in faults:
        print(fault)
    print(f'floor_links: {len(objects)} objects on {len(floors)} floors, '
          f'{len(faults)} calls up the floor table or across its rooms')
    return 1 if faults else 0


if __name__ == '__main__':
    sys.exit(main(sys.argv))

#!/usr/bin/env python3
"""Checks that no object of the library registers anything while the library loads.

What an object runs at load is what its .init_array names: the constructors of its objects at
namespace scope and of its static members. This follows the calls that code makes (objdump's
disassembly and relocations), within the object and into the constructors and standard-library code
it calls, and fails, naming the object and what it reached, when load-time code calls any other
function of the library or touches data another object of the library defines: a registration into
a list, slot or table of another file. What a file registers belongs in its install function, which
runs when a program installs its floors.

Allowed at load: the object's own functions, the standard library's, the constructors of library
classes (followed: what they call is checked in turn), and the application clock a timer made at load
starts from, and a log line. The sanitizers' module constructors call only their runtime and are not read.

usage: floor_load.py OBJECT_LIST OBJECT_DIR [OBJDUMP]
  OBJECT_LIST   the library's object files, one a line
  OBJECT_DIR    the folder they sit in (CMakeFiles/umbrafel.dir), mirroring src/
"""
import os
import re
import subprocess
import sys

from floor_links import object_files

# Mangled names of the standard library, the C++ runtime, and the compiler's and sanitizers' own.
STANDARD = re.compile(r'^(_ZN?K?(St|Sa|Ss|Si|So|Sd|9__gnu_cxx|10__cxxabiv1)|_ZSt|_ZGV|_ZTV|_ZTI|_ZTS|_ZTH|_ZTW|__)')
# A constructor: the last name of the nested name is C1, C2, C3 or an inheriting CI1/CI2.
CONSTRUCTOR = re.compile(r'^_ZN.*C(I?[123])E')
# Classes whose constructor registers the object it makes in its own file's list (an object of one at
# namespace scope registers at load).
REGISTERING = {'17CFrameLayerFinder'}
DESTRUCTOR = re.compile(r'^_ZN.*D[012]E')
# What load-time code may call beyond that: a timer made at load reads the application clock, and an
# object made at load may write a log line (the account connection's, on a malformed setting).
ALLOWED = {'_ZN8AppTimer17GetCurrentAppTimeEv', '_ZN8CLogText9LogMobileEiPKcz'}
# The sanitizers' and coverage's module constructors.
MODULE_CONSTRUCTOR = re.compile(r'^(_sub_I_\d+_\d+|(asan|tsan|msan|sancov)\.module_ctor.*)$')

SYMBOL = re.compile(r'^([0-9a-f]{16}) (.{7}) (\S+)\t([0-9a-f]+) +(?:\.hidden )?(\S+)$')
FUNCTION = re.compile(r'^([0-9a-f]+) <(.+)>:$')
SECTION = re.compile(r'^Disassembly of section (\S+):$')
# A relocation of the instruction above it (an instruction may have two).
MORE = re.compile(r'^\t+([0-9a-f]+): (R_\w+)\t(\S+)$')
INSTRUCTION = re.compile(r'^ +([0-9a-f]+):\t(\S+)(?: +([0-9a-f]+) <[^>]*>)?[^\t]*(?:\t([0-9a-f]+): (R_\w+)\t(\S+))?')
TARGET = re.compile(r'^(.*?)(?:([+-])0x([0-9a-f]+))?$')
CALLS = ('call', 'jmp')
CALL_RELOCATIONS = ('R_X86_64_PLT32', 'R_X86_64_PC32')


def batches(tool, options, paths):
    """Per path: the lines of `tool options path`, run on many paths at once."""
    found = {path: [] for path in paths}
    for start in range(0, len(paths), 200):
        batch = paths[start:start + 200]
        out = subprocess.run([tool] + options + batch, check=True, capture_output=True, text=True).stdout
        current = None
        for line in out.splitlines():
            if line.endswith('file format elf64-x86-64') and line.split(':')[0] in found:
                current = found[line.split(':')[0]]
            elif current is not None:
                current.append(line)
    return found


class ObjectFile:
    """An object's functions and data (from its symbol table) and, once asked, its code."""

    def __init__(self, objdump, path, symbol_lines, init_lines):
        self.objdump, self.path = objdump, path
        self.functions = {}  # (section, start) -> name
        self.by_name = {}  # name -> (section, start); a constructor's two names share their place
        self.defined = {}  # name -> 'F' (function) or 'O' (datum), 'weak' kept apart below
        self.weak = set()
        for line in symbol_lines:
            m = SYMBOL.match(line)
            if not m or m.group(3) in ('*UND*', '*ABS*'):
                continue
            value, flags, section, _, name = m.groups()
            kind = 'F' if flags[6] == 'F' else 'O' if flags[6] == 'O' else None
            if kind is None:
                continue
            if kind == 'F':
                self.functions.setdefault((section, int(value, 16)), name)
                self.by_name[name] = (section, int(value, 16))
            if flags[0] in 'gu' or flags[1] == 'w':
                self.defined[name] = kind
                if flags[1] == 'w' or flags[0] == 'u':
                    self.weak.add(name)
            else:
                self.defined.setdefault(name, kind)
        self.starts = []  # what .init_array names: (section, start)
        for line in init_lines:
            fields = line.split()
            if len(fields) == 3 and fields[1].startswith('R_X86_64'):
                name, offset = self.place(fields[2])
                where = self.by_name.get(name) if offset is None else (name, offset)
                if where in self.functions and not MODULE_CONSTRUCTOR.match(self.functions[where]):
                    self.starts.append(where)
        self.code = None

    @staticmethod
    def place(target):
        """(symbol or section, offset or None) of a relocation's value."""
        m = TARGET.match(target)
        if not m.group(1).startswith('.'):
            return m.group(1), None
        offset = int(m.group(3), 16) if m.group(3) else 0
        return m.group(1), -offset if m.group(2) == '-' else offset

    def references(self, where):
        """What the function at `where` reaches: (calls, symbol or None, the place it calls in this
        object or None)."""
        if self.code is None:
            self.code = {}
            out = subprocess.run([self.objdump, '-dr', '--no-show-raw-insn', '-w', self.path], check=True,
                                 capture_output=True, text=True).stdout
            section, current = None, None
            for line in out.splitlines():
                m = INSTRUCTION.match(line)
                if m and current is not None:
                    current.append(m.groups()[1:])
                    continue
                m = MORE.match(line)
                if m and current is not None:
                    current.append(('', None, m.group(1), m.group(2), m.group(3)))
                    continue
                m = FUNCTION.match(line)
                if m:
                    current = self.code.setdefault((section, int(m.group(1), 16)), [])
                    continue
                m = SECTION.match(line)
                if m:
                    section, current = m.group(1), None
        for mnemonic, direct, _, relocation, target in self.code.get(where, []):
            calls = mnemonic in CALLS
            if relocation:
                name, offset = self.place(target)
                if offset is None:
                    yield calls and relocation in CALL_RELOCATIONS, name, self.by_name.get(name)
                elif calls and relocation in CALL_RELOCATIONS:
                    # A call into a local function by its section's place (counted from the field's end).
                    place = (name, offset + 4)
                    yield True, None, place if place in self.functions else None
            elif calls and direct:
                place = (where[0], int(direct, 16))
                if place in self.functions and place != where:
                    yield True, None, place


def main(argv):
    if len(argv) < 3:
        print(__doc__, file=sys.stderr)
        return 2
    objdump = argv[3] if len(argv) > 3 and argv[3] else 'objdump'
    objects = object_files(argv[1], argv[2])
    missing = [path for _, path in objects if not os.path.exists(path)]
    if not objects or missing:
        print(f'floor_load: no object files listed in {argv[1]}, or not built: {missing[:3]}', file=sys.stderr)
        return 2
    paths = [path for _, path in objects]
    symbols = batches(objdump, ['-t'], paths)
    inits = batches(objdump, ['-r', '-j', '.init_array'], paths)
    files = {path: ObjectFile(objdump, path, symbols[path], inits[path]) for path in paths}
    # Where each function and datum of the library is defined, a strong definition first.
    definer = {}
    for path in paths:
        for name, kind in files[path].defined.items():
            if name not in definer or name in files[definer[name]].weak and name not in files[path].weak:
                definer[name] = path
    faults = []
    loading = 0
    for source, path in objects:
        loading += bool(files[path].starts)
        seen, made, guarded, calls_out = set(), set(), set(), []
        work = [(path, where) for where in files[path].starts]
        while work:
            at, where = work.pop()
            if (at, where) in seen:
                continue
            seen.add((at, where))
            here = files[at]
            for calls, name, local in here.references(where):
                if name and name.startswith('_ZTV'):
                    made.add(owning_class(name))  # an object of the class is made here
                if name and name.startswith('_ZGV'):
                    guarded.add('_Z' + name[4:])
                shared = name in here.weak and here.defined.get(name) == 'O'
                if shared and not calls and not STANDARD.match(name):
                    # A datum every file that includes its header shares (a template's or an inline
                    # function's static, an inline variable): a registry's slot, unless this is the
                    # variable's own guarded initialisation.
                    if at == path:
                        calls_out.append(('O', name, None))
                    continue
                if name is None or name in here.defined or STANDARD.match(name) or name in ALLOWED:
                    # The object's own code (followed where it is called), the standard library's.
                    if calls and local:
                        work.append((at, local))
                    continue
                owner = definer.get(name)
                if owner is None:
                    continue  # the platform's, the system's
                kind = files[owner].defined[name]
                if kind == 'F' and not calls:
                    continue  # a function's address (a destructor handed to the exit list)
                if kind == 'F' and CONSTRUCTOR.match(name) and owning_class(name) in REGISTERING:
                    calls_out.append((kind, name, owner))
                    continue
                if kind == 'F' and (CONSTRUCTOR.match(name) or DESTRUCTOR.match(name)):
                    made.add(owning_class(name))
                    if CONSTRUCTOR.match(name):
                        work.append((owner, files[owner].by_name[name]))
                    continue
                calls_out.append((kind, name, owner))
        for kind, name, owner in calls_out:
            if kind == 'F' and owning_class(name) in made:
                continue  # a member of an object the file makes
            if owner is None and name in guarded:
                continue  # an inline variable's initialisation
            what = 'calls' if kind == 'F' else 'touches'
            where = os.path.relpath(owner, argv[2])[:-2] if owner else 'shared by the files that include it'
            fault = f'{source}: {what} {demangle(name)} ({where}) while the library loads'
            if fault not in faults:
                faults.append(fault)
    for fault in faults:
        print(fault)
    print(f'floor_load: {len(objects)} objects, {loading} with code that runs at load, {len(faults)} calls into '
          'other files while the library loads')
    if not loading:
        print('floor_load: no load-time code found: the objects could not be read', file=sys.stderr)
        return 2
    return 1 if faults else 0


def components(text, at):
    """The length-prefixed names from `at` on, and where they stop."""
    names = []
    while at < len(text) and text[at].isdigit():
        digits = re.match(r'\d+', text[at:]).group(0)
        at += len(digits)
        names.append(digits + text[at:at + int(digits)])
        at += int(digits)
    return names, at


def owning_class(name):
    """The mangled name of the class a member function, constructor or destructor belongs to
    ("8CNetGame", "9QUORINNET8CNetSock"), or None."""
    if name.startswith('_ZTV'):
        if name.startswith('_ZTVN'):
            names, _ = components(name, 5)
        else:
            names, _ = components(name, 4)
        return ''.join(names) or None
    m = re.match(r'^_ZN[rVK]*', name)
    if not m:
        return None
    names, at = components(name, m.end())
    if name[at:at + 1] in ('C', 'D'):
        return ''.join(names) or None
    return ''.join(names[:-1]) or None


def demangle(name):
    return subprocess.run(['c++filt', name], capture_output=True, text=True).stdout.strip() or name


if __name__ == '__main__':
    sys.exit(main(sys.argv))

#!/usr/bin/env python3
"""Turns the library's load-time registrations into explicit install functions.

Every registration a source file of src/ made from a static object at namespace scope (a handler's
registrar, a chatting-forward list, a `const bool s_b... = [] {...}();` or a struct whose object's
constructor registers) moves into the file's install function, `void Install<File>()`, at the file's
end, in the order it stood; so do the runtime classes' records and the windows' frame ids (each
class a file's macros define gets `INSTALL_RTTI_CLASS(cls)`, or `INSTALL_FRAME_WINDOW(cls, id)` with
its frame id's finder, and a finder object becomes `CFrameLayerFinder::Add(...)`). Each floor folder of the README's floor table gets `<Folder>Install.cpp`
with `Install<Folder>()` calling its files' functions in path order, and app/FloorsInstall.cpp calls
the folders' functions in floor order. A floor whose folder has rooms (sub-folders) gets its list inline
in its header instead: the rooms call into the folder and never back, and the list, which calls every
room, is compiled where the floor is installed. Re-runnable: a file already converted is left as it is,
and the folder lists are written again from what the files hold.

usage: scripts/house/explicit_registration.py [--dry-run | --check]   (from the project's root)
  --dry-run   says what it would convert and writes nothing
  --check     writes nothing and fails (exit 1), naming them, when a file or a list is not as this
              script would write it: a registration left outside an install function, or a floor list
              that is not current
"""
import os
import re
import sys

sys.path.insert(0, os.path.join(os.path.dirname(__file__), '..', '..', 'tests', 'floors'))
from floor_table import FloorTable  # noqa: E402

SRC = 'src'
MARK = '// ---- Installed by the floor list'


class Writer:
    """Writes the files, or, when checking, notes each that would change."""

    def __init__(self, check):
        self.check = check
        self.stale = []

    def write(self, path, text):
        old = open(path, encoding='utf-8').read() if os.path.exists(path) else None
        if old == text:
            return
        if self.check:
            self.stale.append(path)
        else:
            open(path, 'w', encoding='utf-8').write(text)

    def remove(self, path):
        if not os.path.exists(path):
            return
        if self.check:
            self.stale.append(path)
        else:
            os.remove(path)


def matching(text, start, open_ch, close_ch):
    """Index just past the bracket closing the one at start (skips strings, chars and comments)."""
    depth = 0
    i = start
    n = len(text)
    while i < n:
        c = text[i]
        if c == '/' and text.startswith('//', i):
            i = text.index('\n', i)
            continue
        if c == '/' and text.startswith('/*', i):
            i = text.index('*/', i) + 2
            continue
        if c in '"\'':
            if c == '"' and i > 0 and text[i - 1] == 'R':
                m = re.match(r'R"([^(]*)\(', text[i - 1:])
                end = text.index(')' + m.group(1) + '"', i)
                i = end + len(m.group(1)) + 2
                continue
            j = i + 1
            while text[j] != c:
                j += 2 if text[j] == '\\' else 1
            i = j + 1
            continue
        if c == open_ch:
            depth += 1
        elif c == close_ch:
            depth -= 1
            if depth == 0:
                return i + 1
        i += 1
    raise ValueError('unbalanced')


def statement_end(text, start):
    """Index just past the ';' ending the namespace-scope statement that starts at start."""
    i = start
    while True:
        c = text[i]
        if c in '({[':
            i = matching(text, i, c, {'(': ')', '{': '}', '[': ']'}[c])
            continue
        if c == ';':
            return i + 1
        if c in '"\'' or text.startswith('//', i):
            # Only inside brackets in these statements.
            raise ValueError('unexpected token at %d' % i)
        i += 1


HANDLER = re.compile(r'^static const TNetMsgHandlerRegistrar<([\w:]+)> +\w+\(([^;]*)\);[ \t]*\n', re.M)
FORWARDS = re.compile(r'^(static )?const CChattingForwardRegistrar \w+\(', re.M)
TABLE = re.compile(r'^REGISTER_PROJECT_TABLE\((.*), *(\w+)\)[ \t]*\n', re.M)
FLAG = re.compile(r'^(static )?const bool (s_b\w+) = ', re.M)
STRUCT = re.compile(r"^((?:static )?(?:const )?)(struct|class) (\w+)( final)?( *: *[^{;]*)? *\{", re.M)


# The macros that define a runtime class's record, by the arguments that name the class and its frame
# id: (class argument, frame id argument, the class's kFrameId, the macro's own id or None); a macro of
# two windows lists both.
CLASS_MACROS = {
    'RTTI_IMPLEMENT': [(0, None)],
    'FRAME_INSTANCE_IMPLEMENT': [(0, None)],
    'RTTI_SUBCLASS_IMPLEMENT': [(0, None)],
    'TARGET_MARKET_IMPLEMENT': [(0, None)],
    'GOLD_CONTROL_IMPLEMENT': [(0, None)],
    'CASH_SHOP_PAGE_IMPLEMENT': [(0, None)],
    'FRAME_WINDOW_IMPLEMENT': [(0, 1)],
    'LOGIN_WINDOW_IMPLEMENT': [(0, 1)],
    'MAPNAV_LOCAL_PAGE_IMPLEMENT': [(0, 1)],
    'LABYRINTH_AREA_IMPLEMENT': [(0, 'kFrameId'), (1, 'kFrameId')],
    'INTRO_CREATE_OBJECT': [(0, '37')],
}
CLASS_USE = re.compile(r'^(%s)\(' % '|'.join(CLASS_MACROS), re.M)
FINDER = re.compile(r'^(?:static )?const CFrameLayerFinder \w+\(([^;]*)\);[ \t]*\n', re.M)


def split_arguments(inner):
    """The top-level arguments of a macro call's inside."""
    out, depth, at = [], 0, 0
    for i, c in enumerate(inner):
        if c in '({[':
            depth += 1
        elif c in ')}]':
            depth -= 1
        elif c == ',' and depth == 0:
            out.append(inner[at:i].strip())
            at = i + 1
    out.append(inner[at:].strip())
    return out


def class_installs(text):
    """(text without its finder objects, install lines) for the classes and finders a file defines,
    leaving out what its install function already holds."""
    windows = []  # (class, frame id or None) in file order
    for m in CLASS_USE.finditer(text):
        open_at = m.end() - 1
        args = split_arguments(text[open_at + 1:matching(text, open_at, '(', ')') - 1])
        for cls_at, frame in CLASS_MACROS[m.group(1)]:
            cls = args[cls_at]
            if frame == 'kFrameId':
                frame_id = f'{cls}::kFrameId'
            elif isinstance(frame, str):
                frame_id = frame  # the macro's own frame id
            else:
                frame_id = args[frame] if frame is not None else None
            windows.append((cls, frame_id))
    finders = []  # (frame id, class name)
    out, at = [], 0
    for m in FINDER.finditer(text):
        frame_id, name = split_arguments(m.group(1))
        finders.append((frame_id, name.strip('"')))
        out.append(text[at:m.start()])
        at = m.end()
    out.append(text[at:])
    text = ''.join(out)
    lines = []
    for cls, frame_id in windows:
        found = next((f for f in finders if f[1] == cls and frame_id is None), None)
        if found:
            finders.remove(found)
            frame_id = found[0]
        line = f'INSTALL_FRAME_WINDOW({cls}, {frame_id});' if frame_id else f'INSTALL_RTTI_CLASS({cls});'
        if not re.search(r'\bINSTALL_(RTTI_CLASS|FRAME_WINDOW)\(%s\b' % re.escape(cls), text):
            lines.append(line)
    for frame_id, name in finders:
        lines.append(f'CFrameLayerFinder::Add({frame_id}, "{name}");')
    return text, lines


def convert(path, text):
    """(new text, install lines) for a file; install lines empty when it registers nothing."""
    moves = []  # (start, end, replacement, install text)
    for m in HANDLER.finditer(text):
        moves.append((m.start(), m.end(), '', f'InstallNetMsgHandler<{m.group(1)}>({m.group(2)});'))
    for m in TABLE.finditer(text):
        moves.append((m.start(), m.end(), '', f'AddProjectTable<{m.group(2)}>({m.group(1)});'))
    for m in FORWARDS.finditer(text):
        open_at = m.end() - 1
        end = matching(text, open_at, '(', ')')
        assert text[end] == ';', path
        body = text[open_at:end]
        stop = end + 1 + (1 if text[end + 1:end + 2] == '\n' else 0)
        moves.append((m.start(), stop, '', f'SetChattingForwards{body};'))
    for m in FLAG.finditer(text):
        name = m.group(2)
        end = statement_end(text, m.end())
        rhs = text[m.end():end - 1]
        if re.search(r'\b%s\b' % name, text[:m.start()] + text[end:]):
            continue  # a flag the file reads: it stays
        stop = end + (1 if text[end:end + 1] == '\n' else 0)
        lam = re.match(r'\[\] *\{', rhs)
        if lam and rhs.rstrip().endswith('}()'):
            body = rhs[lam.end():rhs.rstrip().rindex('}')]
            body = re.sub(r'\n?[ \t]*return true;[ \t]*\n?$', '\n', body.rstrip() + '\n')
            lines = body.strip('\n').split('\n')
            moves.append((m.start(), stop, '', block(lines)))
        else:
            moves.append((m.start(), stop, '', rhs.strip() + ';'))
    for m in STRUCT.finditer(text):
        open_at = m.end() - 1
        end = matching(text, open_at, '{', '}')
        d = re.match(r' *(\w+) *;[ \t]*\n?', text[end:])
        if not d:
            continue
        name, cls = d.group(1), m.group(3)
        if not re.search(r'\b%s *\(' % cls, text[open_at:end]):
            continue  # no constructor: a plain value, not a registration
        if re.search(r'\b%s\b' % name, text[:m.start()] + text[end + d.end():]):
            print(f'{path}: {name} is used in the file: left as it is', file=sys.stderr)
            continue
        only = re.fullmatch(r'\{\s*(?:explicit )?%s\(\) *\{(.*)\}\s*\}' % cls, text[open_at:end], re.S)
        if only and not m.group(4) and not m.group(5) and 'this' not in only.group(1):
            body = only.group(1)
            if '\n' in body:
                lines = [ln[4:] if ln.startswith('    ') else ln for ln in body.split('\n')]
            else:
                lines = ['    ' + body.strip()]
            moves.append((m.start(), end + d.end(), '', block(lines)))
            continue
        const = 'const ' if 'const' in m.group(1) else ''
        if m.group(1):
            moves.append((m.start(), m.start() + len(m.group(1)), '', None))
        moves.append((end, end + d.end(), ';\n', f'static {const}{cls} {name};'))
    if not moves:
        return text, []
    moves = [with_comment(text, mv) for mv in moves]
    moves.sort()
    out, at, installs = [], 0, []
    for start, end, replacement, install in moves:
        out.append(text[at:start])
        out.append(replacement)
        at = end
        if install is not None:
            installs.append(install)
    out.append(text[at:])
    return ''.join(out), installs


DECLARES = re.compile(r'^    (static |const |auto |[\w:<>]+[*&]? +\w+ *(=|;|\{|\())')


def tidy(text):
    """No run of blank lines and no empty anonymous namespace left where statements went."""
    text = re.sub(r'\n{3,}', '\n\n', text)
    text = re.sub(r'^namespace \{\n+\} // namespace\n\n?', '', text, flags=re.M)
    return text


def block(lines):
    """A lambda's or constructor's body (indented one level) for the install function: braced only
    when it declares something of its own."""
    lines = [ln for ln in lines]
    while lines and not lines[0].strip():
        lines.pop(0)
    while lines and not lines[-1].strip():
        lines.pop()
    if any(DECLARES.match(ln) for ln in lines):
        return '{\n' + '\n'.join(lines) + '\n}'
    return '\n'.join(ln[4:] if ln.startswith('    ') else ln.lstrip() for ln in lines)


def with_comment(text, move):
    """A move that takes the comment lines just above the statement along into the install function."""
    start, end, replacement, install = move
    if install is None:
        return move
    line_start = text.rfind('\n', 0, start) + 1
    if line_start != start:
        return move
    at = start
    comment = []
    while True:
        prev_end = at - 1
        if prev_end <= 0:
            break
        prev_start = text.rfind('\n', 0, prev_end) + 1
        line = text[prev_start:prev_end]
        if not line.startswith('//'):
            break
        comment.insert(0, line)
        at = prev_start
    if not comment:
        return move
    return (at, end, replacement, '\n'.join(comment) + '\n' + install)


def indent(code):
    return '\n'.join(('    ' + ln) if ln.strip() else ln for ln in code.split('\n'))


def camel(part):
    return ''.join(p[:1].upper() + p[1:] for p in re.split(r'[^A-Za-z0-9]', part) if p)


def function_name(rel, taken):
    parts = rel[:-len('.cpp')].split('/')
    name = 'Install' + camel(parts[-1])
    k = len(parts) - 1
    while name in taken and k > 0:
        k -= 1
        name = 'Install' + ''.join(camel(p) for p in parts[k:])
    taken.add(name)
    return name


def main(argv):
    dry = '--dry-run' in argv
    out = Writer('--check' in argv)
    floors = FloorTable.read('README.md')
    sources = sorted(os.path.relpath(os.path.join(d, f), SRC) for d, _, fs in os.walk(SRC) for f in fs
                     if f.endswith('.cpp'))
    generated = {folder_file(f) for n in range(len(floors)) for f in floors.folders(n)}
    generated.add('app/FloorsInstall.cpp')
    taken = set()
    per_floor = {}
    for rel in sources:
        if rel in generated:
            continue
        path = os.path.join(SRC, rel)
        text = open(path, encoding='utf-8').read()
        text, classes = class_installs(text)
        new, installs = convert(rel, text)
        installs = classes + installs
        already = re.search(r'^void (Install\w+)\(\) \{\n', text, re.M) if MARK in text else None
        if installs:
            fn = function_name(rel, taken) if not already else already.group(1)
            taken.add(fn)
            if already:
                head, _, rest = new.partition(MARK)
                body_end = new.rindex('\n}\n')
                new = new[:body_end] + '\n' + indent('\n'.join(installs)) + new[body_end:]
            else:
                new = new.rstrip('\n') + f'\n\n{MARK}.\nvoid {fn}() {{\n' + indent('\n'.join(installs)) + '\n}\n'
            if not dry:
                out.write(path, tidy(new))
            if not out.check:
                print(f'{rel}: {len(installs)} registrations -> {fn}')
        elif already:
            fn = already.group(1)
            taken.add(fn)
        else:
            continue
        per_floor.setdefault(floors.floor_of(rel), []).append((rel, fn))
    if dry:
        return 0
    write_lists(floors, per_floor, out)
    for path in out.stale:
        print(f'{path}: not as scripts/house/explicit_registration.py writes it (run it)')
    return 1 if out.stale else 0


# Folders whose one-word names join two words.
JOINED = {'itemuse': 'ItemUse', 'itemwindows': 'ItemWindows', 'questwindows': 'QuestWindows'}


def floor_name(folder):
    name = folder.rstrip('/')
    return JOINED.get(name) or camel(name.replace('/', ' '))


def folder_file(folder):
    return folder + floor_name(folder) + 'Install.cpp'


def write_lists(floors, per_floor, out):
    includes, calls = [], []
    for n in range(len(floors)):
        folder = floors.folders(n)[0]
        files = per_floor.get(n, [])
        fns = [fn for _, fn in files]
        if not fns or folder == 'app/':
            continue
        name = 'Install' + floor_name(folder) + 'Floor'
        header = folder + floor_name(folder) + 'Install.h'
        what = ' and '.join(f.rstrip('/') + '/' for f in floors.folders(n))
        rooms = sorted({os.path.dirname(rel) + '/' for rel, _ in files} - {folder})
        declarations = [f'void {fn}();' for fn in fns]
        if rooms:
            # The folder's rooms call into it and never back: the list that calls them all is inline.
            names = ', '.join(room[len(folder):] for room in rooms)
            out.write(os.path.join(SRC, header), '\n'.join([
                '#pragma once', '',
                f'// Installs what {what} and its rooms ({names}) register: their handlers, windows,',
                '// listeners and services, in the order of their files. The floors below it are installed first.',
                f'// The rooms call into {folder} and never back: this list, which calls into every room, is',
                '// compiled where the floor is installed (written by scripts/house/explicit_registration.py).'
            ] + declarations + ['', f'inline void {name}() {{'] + [f'    {fn}();' for fn in fns] + ['}', '']))
            out.remove(os.path.join(SRC, folder_file(folder)))
        else:
            out.write(os.path.join(SRC, header), '\n'.join([
                '#pragma once', '',
                f'// Installs what {what} registers: its handlers, windows, listeners and services, in the',
                '// order of its files. The floors below it are installed first.',
                f'void {name}();', '']))
            body = [f'#include "{header}"', '',
                    '// Each file\'s own install function (written by scripts/house/explicit_registration.py).']
            body += declarations
            body += ['', f'void {name}() {{'] + [f'    {fn}();' for fn in fns] + ['}', '']
            out.write(os.path.join(SRC, folder_file(folder)), '\n'.join(body))
        includes.append(header)
        calls.append(name)
    app_fns = [fn for _, fn in per_floor.get(floors.floor_of('app/x.cpp'), [])]
    header = ['#pragma once', '',
              '// Installs every floor of the library, from the ground up (each floor\'s handlers, windows,',
              '// listeners and services), and then the root\'s own. The start-up, the tests\' common main,',
              '// the benchmarks and the fuzz targets call it before anything of the game runs; a second call',
              '// does nothing. A program that needs only some floors calls their own functions, in floor',
              '// order (each floor\'s header sits in its folder: <folder>/<Folder>Install.h).',
              'void InstallFloors();', '']
    out.write(os.path.join(SRC, 'app', 'FloorsInstall.h'), '\n'.join(header))
    body = ['#include "app/FloorsInstall.h"', '']
    body += [f'#include "{h}"' for h in sorted(includes)]  # as the format check sorts them
    body += ['', '// The root\'s own files (written by scripts/house/explicit_registration.py).']
    body += [f'void {fn}();' for fn in app_fns]
    body += ['', 'void InstallFloors() {', '    static bool installed = false;', '    if (installed) return;',
             '    installed = true;']
    body += [f'    {c}();' for c in calls] + [f'    {fn}();' for fn in app_fns] + ['}', '']
    out.write(os.path.join(SRC, 'app', 'FloorsInstall.cpp'), '\n'.join(body))


if __name__ == '__main__':
    sys.exit(main(sys.argv[1:]))

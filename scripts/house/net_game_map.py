#!/usr/bin/env python3
"""Checks the map of the game connection's handler and the rule for reaching it.

The map: `CNetGame` (src/messages/NetGame.h) is written in several files, one section of its class each.
The class's comment lists the files and their sections ("//   NetGameX.cpp  what it holds"), and each
section of the class opens with the same file and name ("// ---- NetGameX.cpp: what it holds ---").
Fails when the list and the headings differ, when a file defines a member of `CNetGame` that its
section does not declare, or when a section declares a function its file does not define.

The rule (doc/architecture.md): the code writes `NetGame().X` for every member that NetGame() reaches
(what `CNetGameRequests` and `CNetMsgHandler` declare), and `g_NetGame.X` only for what `CNetGame` itself
adds. Fails, naming the file and the line, on a `g_NetGame.X` whose X NetGame() reaches.

usage: scripts/house/net_game_map.py [ROOT]   (the project's root; default: the current folder)
"""
import os
import re
import sys

HEADER = 'src/messages/NetGame.h'
BASES = ['src/net/NetGameRequests.h', 'src/net/NetMsgHandler.h']
CODE = ('src', 'tests', 'bench', 'fuzz', 'host')
MAP_LINE = re.compile(r'^//   (\S+\.cpp) +(.*)$')
MAP_MORE = re.compile(r'^//   {4,}(\S.*)$')
HEADING = re.compile(r'^    // ---- (\S+\.cpp): (.*?) -+$')
USE = re.compile(r'\bg_NetGame\s*(?:\.|->)\s*(\w+)')
DEFINITION = re.compile(r'^(?=[^\s/#]).*?\bCNetGame::(~?\w+)\s*\(')
SLOT = re.compile(r'^IMPLEMENT_REGISTERED_SLOT\w*\(([^;]*)\)', re.M)


def without_comments(text):
    text = re.sub(r'/\*.*?\*/', '', text, flags=re.S)
    return re.sub(r'//[^\n]*', '', text)


def class_body(text, name):
    """The text between the braces of `class name`."""
    at = re.search(r'\bclass %s\b[^;{]*\{' % name, text)
    if not at:
        raise ValueError(f'no class {name}')
    depth, start = 0, at.end() - 1
    for i in range(start, len(text)):
        depth += {'{': 1, '}': -1}.get(text[i], 0)
        if depth == 0:
            return text[start + 1:i]
    raise ValueError(f'class {name} is not closed')


def declared(body):
    """The names a class body declares: functions, data members, types and constants."""
    body = without_comments(body)
    names = set(re.findall(r'(~?\b[A-Za-z_]\w*)\s*\(', body))
    names |= set(re.findall(r'\b(m_\w+|s_\w+|k[A-Z]\w*)\b', body))
    names |= set(re.findall(r'\busing\s+(\w+)', body))
    return names


def sections(header_text):
    """(the map's [(file, name)], the headings' [(file, name, declared functions, inline functions)])."""
    listed, lines = [], header_text.split('\n')
    for line in lines:
        m = MAP_LINE.match(line)
        if m:
            listed.append([m.group(1), m.group(2)])
            continue
        m = MAP_MORE.match(line)
        if m and listed:
            listed[-1][1] += ' ' + m.group(1)
    body = class_body(header_text, 'CNetGame')
    headings, current = [], None
    for line in body.split('\n'):
        m = HEADING.match(line)
        if m:
            current = (m.group(1), m.group(2), [])
            headings.append(current)
        elif current is not None:
            current[2].append(line)
    found = []
    for file, name, text in headings:
        text = without_comments('\n'.join(text))
        functions, inline = set(), set()
        for statement in re.split(r';|\}\s*\n', text):
            m = re.search(r'(~?\b[A-Za-z_]\w*)\s*\(', statement)
            if not m or re.search(r'\busing\b|\bconstexpr\b', statement):
                continue
            if re.search(r'\bm_\w+\s*(=[^(]*)?$', statement.strip()):
                continue  # a data member
            (inline if '{' in statement else functions).add(m.group(1))
        found.append((file, name, functions, inline))
    return [tuple(entry) for entry in listed], found


def definitions(text):
    """The members of CNetGame a source file defines."""
    names = set()
    for line in text.split('\n'):
        m = DEFINITION.match(line)
        if m:
            names.add(m.group(1))
    for m in SLOT.finditer(text):
        # The slot's type and name, then its setter (and getter).
        for argument in m.group(1).split(',')[2:]:
            names |= set(re.findall(r'\bCNetGame::(\w+)', argument))
    return names


def main(argv):
    root = argv[1] if len(argv) > 1 else '.'
    os.chdir(root)
    faults = []
    header_text = open(HEADER, encoding='utf-8').read()
    listed, found = sections(header_text)
    if not found:
        faults.append(f'{HEADER}: no section headings in CNetGame')
    headings = [(file, name) for file, name, _, _ in found]
    for n in range(max(len(listed), len(headings))):
        entry = listed[n] if n < len(listed) else None
        heading = headings[n] if n < len(headings) else None
        if entry != heading:
            faults.append(f'{HEADER}: the list names {entry} where the section headings have {heading}')
    section_of = {file: (functions, inline) for file, _, functions, inline in found}
    folder = os.path.dirname(HEADER)
    for file in sorted(os.listdir(folder)):
        if not re.match(r'NetGame\w*\.cpp$', file):
            continue
        defined = definitions(open(os.path.join(folder, file), encoding='utf-8').read())
        if not defined:
            continue
        if file not in section_of:
            faults.append(f'{folder}/{file}: defines members of CNetGame ({", ".join(sorted(defined))}) '
                          f'but has no section in {HEADER}')
            continue
        functions, inline = section_of[file]
        for name in sorted(defined - functions):
            faults.append(f'{folder}/{file}: defines CNetGame::{name}, which its section in {HEADER} does not '
                          'declare')
        for name in sorted(functions - defined):
            faults.append(f'{HEADER}: the section of {file} declares CNetGame::{name}, which {file} does not '
                          'define')
    for file in section_of:
        if not os.path.exists(os.path.join(folder, file)):
            faults.append(f'{HEADER}: names {file}, which is not in {folder}')

    own = declared(class_body(header_text, 'CNetGame'))
    reached = set()
    for base, name in zip(BASES, ['CNetGameRequests', 'CNetMsgHandler']):
        reached |= declared(class_body(open(base, encoding='utf-8').read(), name))
    uses = 0
    for top in CODE:
        for folder_path, _, files in os.walk(top):
            for name in sorted(files):
                if not name.endswith(('.cpp', '.h', '.inc')):
                    continue
                path = os.path.join(folder_path, name)
                for number, line in enumerate(open(path, encoding='utf-8', errors='replace'), 1):
                    for m in USE.finditer(line.split('//')[0]):
                        uses += 1
                        member = m.group(1)
                        if member in reached or member not in own:
                            faults.append(f'{path}:{number}: g_NetGame.{member}: NetGame() reaches it, so '
                                          f'the code writes NetGame().{member} (doc/architecture.md)')
    for fault in faults:
        print(fault)
    print(f'net_game_map: {len(found)} sections of CNetGame, {uses} uses of g_NetGame, {len(faults)} faults')
    return 1 if faults else 0


if __name__ == '__main__':
    sys.exit(main(sys.argv))

#!/usr/bin/env python3
"""Names the level of every log call: CLogText::LogMobile(4, ...) becomes LogMobile(plat::core::kInfo, ...).

Re-runnable: a call that already names its level is left as it is.
usage: scripts/house/log_levels.py   (from the project's root)
"""
import os
import re

LEVELS = {'2': 'kVerbose', '3': 'kDebug', '4': 'kInfo', '5': 'kWarn', '6': 'kError', '7': 'kFatal'}
CALL = re.compile(r'(\bLogMobile\(\s*)([2-7])(\s*,)')


def main():
    changed = 0
    for root in ('src', 'tests', 'bench', 'fuzz', 'host'):
        for folder, _, names in os.walk(root):
            for name in names:
                if not name.endswith(('.cpp', '.h')):
                    continue
                path = os.path.join(folder, name)
                text = open(path, encoding='utf-8').read()
                new = CALL.sub(lambda m: m.group(1) + 'plat::core::' + LEVELS[m.group(2)] + m.group(3), text)
                if new != text:
                    open(path, 'w', encoding='utf-8').write(new)
                    changed += 1
    print(f'log_levels: {changed} files')


if __name__ == '__main__':
    main()

"""The floor table of src/: the README's Layout table, one row a floor from the ground up.

A row is `| floor | `folder/` | ... |`; a row may name more than one folder (in the order they stand).
"""
import re


class FloorTable:
    def __init__(self, floors):
        # floors: a list of folder lists, the ground floor first.
        self._floors = floors
        self._folders = sorted(((folder, n) for n, folders in enumerate(floors) for folder in folders),
                               key=lambda entry: -len(entry[0]))

    @staticmethod
    def read(readme):
        floors = []
        in_layout = False
        with open(readme, encoding='utf-8') as lines:
            for line in lines:
                if line.startswith('## '):
                    in_layout = line.strip() == '## Layout'
                if not in_layout or not line.startswith('|'):
                    continue
                cells = [c.strip() for c in line.strip().strip('|').split('|')]
                if len(cells) < 2 or not re.match(r'^(\d+(\.\d+)?(-\d+)?|top)$', cells[0]):
                    continue
                folders = [folder + '/' for folder in re.findall(r'`([^`]+)/`', cells[1])]
                if folders:
                    floors.append(folders)
        return FloorTable(floors)

    def __len__(self):
        return len(self._floors)

    def floor_of(self, path):
        """The floor of a path relative to src/ (the longest folder that holds it), or None."""
        for folder, n in self._folders:
            if path.startswith(folder):
                return n
        return None

    def folders(self, n):
        return list(self._floors[n])

    def name(self, n):
        return ' '.join(self._floors[n])

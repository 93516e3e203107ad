"""The floor table of src/ (floors.txt): one line a floor, from the ground up, its folders."""


class FloorTable:
    def __init__(self, floors):
        # floors: a list of folder lists, the ground floor first.
        self._floors = floors
        self._folders = sorted(((folder, n) for n, folders in enumerate(floors) for folder in folders),
                               key=lambda entry: -len(entry[0]))

    @staticmethod
    def read(path):
        floors = []
        with open(path, encoding='utf-8') as table:
            for line in table:
                line = line.split('#', 1)[0].strip()
                if line:
                    floors.append([folder.rstrip('/') + '/' for folder in line.split()])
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

#pragma once

// The in-game event rates the dungeon windows scale their figures by, told by the event floor above:
// the combined rate of a kind (1 with no event, or before the event floor registers), and a value
// scaled by it. Setting a hook returns the one it replaces, for a caller that puts it back.
using DungeonEventValueHook = int (*)(int kind, int value);
DungeonEventValueHook SetDungeonEventValueHook(DungeonEventValueHook hook);
int DungeonEventValue(int kind, int value);
float DungeonEventRate(int kind);

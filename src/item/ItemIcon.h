#pragma once

class CItem;

// The decoration of item icons: static operations over an icon button and an item.
class CItemIcon {
public:
    // The change of required level the player's attributes give for the item's kind: attribute 93 for
    // weapons, 94 armour, 95 accessories, 96 assistant items; 0 for other items, or without an item, its
    // prop or a player.
    static int GetBuffReqLevelDown(const CItem* item);
};

#pragma once
#include <string>

#include "platform/core/geometry.h"

class CItem;
struct PropItem;

// What the socket marks need of an item: its table record (null when it has none) and whether it is a
// spirit item. The items' floor registers once, when its floor is installed; until then no item has a
// record.
struct IItemSocketFacts {
    virtual PropItem* GetProp(CItem* item) = 0;
    virtual bool IsSpiritItem(CItem* item) = 0;

protected:
    ~IItemSocketFacts() = default;
};
// Null goes back to none.
void SetItemSocketFacts(IItemSocketFacts* facts);

// The colour vocabulary of the interface: the seven text colours by colour type, and the colour and
// image index of the mark an item shows in a socket.
class CColorDefs {
public:
    // Types 1 to 7: grey, white, green, blue, purple, yellow, red; any other type is grey.
    static plat::core::Color3B GetTextColor(int type);
    // The same as six lower-case hex digits (red, green, blue) without a prefix; "000000" for a type
    // outside 1 to 7 (though GetTextColor answers grey for it).
    static std::string GetTextColorString(int type);
    // Spirit items by element, crystals by grade, gems by colour class; white for anything else.
    static plat::core::Color3B defineSocketColor(CItem* item);
    // The socket image of a crystal by grade or of a gem by sort and level; 0 for other items, spirit
    // items and items without a record.
    static int defineSocketImageIndex(CItem* item);
};

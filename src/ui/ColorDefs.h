#pragma once
#include <string>

#include "platform/core/geometry.h"

class CItem;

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

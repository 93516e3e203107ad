#pragma once
#include <string>

#include "platform/core/geometry.h"

namespace plat::scene {
class Node;
}

// The tooltip windows of the floors above that the windows open and close. Each floor registers once,
// when its floor is installed; until then nothing opens or closes.

// A text tooltip beside a control, as CWndTooltip::OpenWindow opens it (the HUD's menus register).
struct ITextTooltip {
    virtual void Open(unsigned popupId, const std::string& text, plat::scene::Node* parent, plat::scene::Node* anchor,
                      bool flag, const plat::core::Vec2& offset, int width, int height) = 0;

protected:
    ~ITextTooltip() = default;
};

// The item tooltips, which go with the window they were opened in (the item windows register).
struct IItemTooltips {
    virtual void CloseAll() = 0;

protected:
    ~IItemTooltips() = default;
};

// Null goes back to none.
void SetTextTooltip(ITextTooltip* tooltip);
ITextTooltip& GetTextTooltip();
void SetItemTooltips(IItemTooltips* tooltips);
IItemTooltips& GetItemTooltips();

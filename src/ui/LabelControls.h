#pragma once
#include <string>

#include "platform/scene/label.h"

// The label controls of the controls' floor, as the message box shows its text in one: each call does
// nothing (false, the text left as it is) for a node that is no label control. The controls register
// once, when its floor is installed; until then no node is one.
struct ILabelControls {
    virtual bool SetString(plat::scene::Node* node, const std::string& text) = 0;
    virtual bool GetString(plat::scene::Node* node, std::string& text) = 0;
    virtual bool SetAlign(plat::scene::Node* node, plat::scene::TextHAlignment hAlign,
                          plat::scene::TextVAlignment vAlign) = 0;

protected:
    ~ILabelControls() = default;
};

// Null goes back to none.
void SetLabelControls(ILabelControls* labels);
ILabelControls& GetLabelControls();

#pragma once
#include <string>

class CFrameLayer;
class CTextFieldControl;
namespace plat::core {
class Ref;
}

// The text input of a login popup (the name boxes, the deletion word): a text field control over the
// layout record's rectangle, whose tap shows or hides the keyboard.
namespace LoginInput {

// Builds the field for record `id` of the window when the window has no control of that id; null
// without a record or when the field cannot be made (logged).
CTextFieldControl* Make(CFrameLayer* window, int id);
// The window's field of that id, or null.
CTextFieldControl* Find(CFrameLayer* window, int id);
// The text typed into it ("" without a field).
std::string Text(CFrameLayer* window, int id);
// A tap on the field's touch area (the window's OnListClick): the keyboard comes up or goes down.
void Toggle(CFrameLayer* window, int id, plat::core::Ref* sender);

} // namespace LoginInput

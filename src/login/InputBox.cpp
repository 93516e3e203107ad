/*
 * Creates and looks up the text fields of login popups by layout id. The window's child list is
 * the only record of them, so Text and Toggle search it on each call and do nothing, or give an
 * empty string, when no field is found.
 */
#include "login/InputBox.h"

#include <new>

#include "core/LogText.h"
#include "ui/FrameLayer.h"
#include "ui/controls/TextField.h"

using plat::core::Vec2;

namespace LoginInput {

CTextFieldControl* Make(CFrameLayer* window, int id) {
    // Calling again for the same id returns the existing field with its typed text.
    if (CTextFieldControl* field = Find(window, id)) return field;
    CPropWndCtrl* record = window->GetPropWndCtrlAt(id);
    if (!record) {
        CLogText::LogMobile(4, "window %d: no input box %d in the layout", window->GetFrameId(), id);
        return nullptr;
    }
    auto* field = new (std::nothrow) CTextFieldControl;
    if (!field) return nullptr;
    if (!field->init()) {
        field->release();
        return nullptr;
    }
    field->InitWithProp(record, window);
    // The file's y axis points down, the engine's up.
    field->setPosition(Vec2(static_cast<float>(record->m_rect.left),
                            window->getContentSize().height - static_cast<float>(record->m_rect.bottom)));
    window->addChild(field);
    // The window's child list now keeps the field alive, so callers must not release the returned
    // pointer.
    field->release();
    return field;
}

CTextFieldControl* Find(CFrameLayer* window, int id) {
    return window ? dynamic_cast<CTextFieldControl*>(window->getChildByTag(id)) : nullptr;
}

std::string Text(CFrameLayer* window, int id) {
    CTextFieldControl* field = Find(window, id);
    return field ? field->GetString() : std::string();
}

void Toggle(CFrameLayer* window, int id, plat::core::Ref* sender) {
    if (CTextFieldControl* field = Find(window, id)) field->OnListClick(sender);
}

} // namespace LoginInput

/*
 * Writes texts, captions, amounts and items into a window's controls, which are looked up by id on
 * each call, so no control pointers are kept here. The three setters accept a null window and then
 * do nothing; FillSlots needs a real one.
 */
#include "questwindows/QuestWindowParts.h"

#include "controls/LabelControl.h"
#include "controls/TextBox.h"
#include "core/StringUtil.h"
#include "itemuse/ItemControl.h"
#include "ui/ButtonControl.h"
#include "ui/FrameLayer.h"
#include "ui/Label.h"

namespace questwindows {

void SetText(CFrameLayer* window, int id, const std::string& text) {
    plat::scene::Node* node = window ? window->Control<plat::scene::Node>(id) : nullptr;
    // A dynamic_cast of a null node gives null, so a missing window or control falls through both
    // branches.
    if (auto* label = dynamic_cast<CLabelControl*>(node))
        label->SetString(text);
    else if (auto* box = dynamic_cast<CTextBox*>(node))
        box->SetString(text);
}

void SetCaption(CFrameLayer* window, int id, const std::string& text) {
    auto* button = window ? window->Control<CButtonControl>(id) : nullptr;
    if (CLabel* label = button ? button->GetLabel() : nullptr) label->setString(text);
}

void SetAmount(CFrameLayer* window, int id, long long amount) {
    auto* label = window ? window->Control<CLabelControl>(id) : nullptr;
    // Clamped before the cast: -1 turned straight into an unsigned value would show as a huge
    // number.
    if (label) label->SetString(NumberToComma(static_cast<unsigned long long>(amount < 0 ? 0 : amount)));
}

std::vector<plat::scene::Node*> FillSlots(CFrameLayer* window, const std::vector<int>& ids,
                                          const std::vector<OBJNUM>& items) {
    std::vector<plat::scene::Node*> shown;
    for (size_t i = 0; i < ids.size(); ++i) {
        plat::scene::Node* node = window->Control<plat::scene::Node>(ids[i]);
        // An id without a control still uses up its position: if ids[1] has none, items[1] is not
        // shown.
        if (!node) continue;
        node->setVisible(false);
        auto* slot = dynamic_cast<CItemControl*>(node);
        if (!slot || i >= items.size()) continue;
        slot->SetItem(items[i].wIndex, items[i].wCount, true, true, false, false, 0);
        slot->setVisible(true);
        shown.push_back(slot);
    }
    return shown;
}

} // namespace questwindows

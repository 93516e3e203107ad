#pragma once
// What the growth windows' tests read and press: a label's text, a button's caption and state, and a
// tap on a window's control as the player's finger.
#include <string>

#include "combo_entry.h"
#include "controls/LabelControl.h"
#include "ui/ButtonControl.h"
#include "ui/Label.h"
#include "ui/window_fixture.h"

class GrowthWindowTest : public WindowTest {
protected:
    static std::string Text(CFrameLayer* window, int id) {
        auto* label = window ? dynamic_cast<CLabelControl*>(window->GetNodeAt(static_cast<unsigned>(id))) : nullptr;
        return label ? label->GetString() : "<none>";
    }
    static std::string Caption(CFrameLayer* window, int id) {
        auto* button = window ? dynamic_cast<CButtonControl*>(window->GetNodeAt(static_cast<unsigned>(id))) : nullptr;
        return button && button->GetLabel() ? button->GetLabel()->getString() : "<none>";
    }
    static bool Enabled(CFrameLayer* window, int id) {
        auto* button = window ? dynamic_cast<CButtonControl*>(window->GetNodeAt(static_cast<unsigned>(id))) : nullptr;
        return button && button->IsEnabled();
    }
    // A filter combo's entry chosen by taps.
    void Choose(CComboControl* combo, int value) {
        ChooseComboEntry(combo, value, [this](const plat::scene::Node* node) { PressNode(node); });
    }
    void Press(CFrameLayer* window, int id) {
        ASSERT_NE(window, nullptr);
        plat::scene::Node* node = window->GetNodeAt(static_cast<unsigned>(id));
        ASSERT_NE(node, nullptr) << id;
        PressNode(node);
    }
};

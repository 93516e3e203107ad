#pragma once
// A filter combo's entry chosen as the player does, through the fixture's press of a node.
#include <gtest/gtest.h>

#include "platform/scene/node.h"
#include "ui/ComboControl.h"
#include "ui/MenuEx.h"

// The arrow opens the list, the entry's tap (its tag the value) picks it and closes the list.
template <class Press> void ChooseComboEntry(CComboControl* combo, int value, Press press) {
    ASSERT_NE(combo, nullptr);
    press(combo->GetComboBtn());
    ASSERT_TRUE(combo->IsVisibleComboList()) << "the arrow opens the list";
    plat::scene::Node* entry = nullptr;
    for (plat::scene::Node* each : combo->GetComboList()->getChildren())
        if (each->getTag() == value) entry = each;
    ASSERT_NE(entry, nullptr) << value;
    press(entry);
    EXPECT_FALSE(combo->IsVisibleComboList()) << "the pick closes the list";
    EXPECT_EQ(combo->GetCurSelectIndex(), value);
}

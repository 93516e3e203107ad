// The auto-hunt options' skill bits: positions 1 to 10 of the skill bar each have one; a position
// without a bit has nothing to change, so it never asks for the options to be sent again.
#include <gtest/gtest.h>

#include "combat/AIAutoHunt.h"

TEST(AutoHuntOptions, OnlyAPositionWithABitCanChange) {
    CAIAutoHunt* hunt = CAIAutoHunt::GetInstance();
    ASSERT_NE(hunt, nullptr);
    const struct {
        int position;
        bool bitOn;
        bool changes; // switching it on changes the options
    } cases[] = {{0, false, false}, {11, false, false}, {-1, false, false},
                 {1, false, true},  {1, true, false},   {10, false, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.position);
        hunt->GetAutoHuntingInfo()->m_dwFlags = 0;
        hunt->SetAutoHuntingFlagFromSkillPos(c.position, c.bitOn);
        EXPECT_EQ(hunt->IsChangedSkillFlagFromPos(c.position, true), c.changes);
    }
    hunt->GetAutoHuntingInfo()->m_dwFlags = 0;
}

// The guild donation popup: the day's steps left bound the slide bar, the count text, the gold and item
// checks, and the donation request as the game server receives it.
#include <gtest/gtest.h>

#include "controls/SlideBar.h"
#include "guild/WndGuildDonate.h"
#include "guild/guild_window_stage.h"
#include "support/WindowProbe.h"
#include "ui/Event.h"
#include "ui/RootLayer.h"
#include "world/Wallet.h"

using namespace nettest;
using namespace guildtest;

namespace {

// Puts a guild, a day's donation state and a purse in place before the popup opens, then drives
// the popup through its own handlers. The popup and the wallet are reached through global
// instances, so TearDown removes the one and empties the other before the base stage goes.
class GuildDonate : public GuildWindowStage {
protected:
    void TearDown() override {
        CRootLayer::GetInstance()->DeleteFrame("CWndMainGuildDonatePopup");
        CWallet::GetInstance()->SetGold(0);
        GuildWindowStage::TearDown();
    }
    // Gold steps of 1,000 gold giving 10 and 5, five a day, `used` of them taken today.
    CWndMainGuildDonateList* Open(int used, uint64_t gold) {
        // The player joins at rank 1 under Bo at 9, so these donations need no leader's rank.
        Join({{kSelf, "Ann", 1}, {0x61, "Bo", 9}});
        CGuildManager* manager = CGuildManager::GetInstance();
        manager->m_anDonation[CGuildManager::kGoldAStep] = 1000;
        manager->m_anDonation[CGuildManager::kGoldGain1] = 10;
        manager->m_anDonation[CGuildManager::kGoldGain2] = 5;
        manager->m_anDonation[CGuildManager::kGoldStepsADay] = 5;
        // 44 bytes, zero but for the gold count at offset 16, just past four 4-byte fields.
        std::vector<uint8_t> state(4 * 5 + 8 + 1 + 2 + 4 * 3 + 1, 0);
        state[16] = static_cast<uint8_t>(used); // gold donations used today
        Deliver(2093, state);
        // State and gold both stand before the popup opens, so its first texts already count the
        // steps used: 3 of 5 gives "0 / 2회".
        CWallet::GetInstance()->SetGold(gold);
        OPEN_UIFRAME("CWndMainGuildDonatePopup", 0, true, true);
        return CWndMainGuildDonateList::GetInstance();
    }
    static void Slide(CWndMainGuildDonateList* body, int steps) {
        auto* slider = dynamic_cast<CSlideBar*>(body->GetNodeAt(CWndMainGuildDonateList::kSlider));
        slider->SetSliderValue(steps);
        // The handler is called by hand because no finger moves the bar here; the count and gain
        // labels are read right after it.
        body->OnSliderPotionChanged(slider, plat::scene::Control::EventType::VALUE_CHANGED);
    }
};

TEST_F(GuildDonate, TheSlideBarReachesTheDaysStepsLeftAndTheDonationSendsThem) {
    ConnectGame();
    CWndMainGuildDonateList* body = Open(3, 5000);
    ASSERT_NE(body, nullptr);
    ASSERT_EQ(CGuildManager::GetInstance()->GetUseDonateGoldCnt(), 3);
    EXPECT_TRUE(body->IsGoldMode());
    EXPECT_EQ(umbtest::LabelControlText(body, CWndMainGuildDonateList::kCount), "0 / 2회");
    // Past the day's two steps the slide bar stays at two.
    Slide(body, 4);
    EXPECT_EQ(umbtest::LabelControlText(body, CWndMainGuildDonateList::kCount), "2 / 2회");
    // Gains follow the clamped steps, not the 4 asked for: 2 x 10 = 20 and 2 x 5 = 10.
    EXPECT_EQ(umbtest::LabelControlText(body, CWndMainGuildDonateList::kGain1), "20");
    EXPECT_EQ(umbtest::LabelControlText(body, CWndMainGuildDonateList::kGain2), "10");
    body->OnButtonClickFunc(CWndMainGuildDonateList::kDonate);
    EXPECT_EQ(umbtest::AlertText(), "길드에 기부를 하였습니다.");
    EXPECT_EQ(CWndMainGuildDonatePopup::GetInstance(), nullptr) << "a donation closes the popup";
    // The request carries the clamped 2 as well, a cost of 2,000 out of the 5,000 gold held.
    EXPECT_EQ(BodiesOf(1085, 1), (std::vector<Bytes>{Bytes(Body().b(true).u8(2))}));
}

TEST_F(GuildDonate, DoneForTheDayNothingAtZeroAndTooLittleGoldRefuses) {
    ConnectGame();
    CWndMainGuildDonateList* body = Open(5, 5000);
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(umbtest::LabelControlText(body, CWndMainGuildDonateList::kCount), "금일 기부 완료");
    EXPECT_FALSE(umbtest::ButtonEnabled(body, CWndMainGuildDonateList::kDonate));
    EXPECT_FALSE(umbtest::NodeVisible(body, CWndMainGuildDonateList::kSlider));
    // Removed so that the next Open builds a popup from the new state, with no step used.
    CRootLayer::GetInstance()->DeleteFrame("CWndMainGuildDonatePopup");

    body = Open(0, 1500);
    ASSERT_NE(body, nullptr);
    body->OnButtonClickFunc(CWndMainGuildDonateList::kDonate);
    EXPECT_EQ(CWndAlert::GetInstance(), nullptr) << "no steps, no message";
    // Two steps cost 2,000 against 1,500 held. The refusal leaves the popup open, and the same
    // body is used again below.
    Slide(body, 2);
    body->OnButtonClickFunc(CWndMainGuildDonateList::kDonate);
    EXPECT_EQ(umbtest::AlertText(), "보유 골드가 부족합니다.");
    ClearAlert();
    // Exactly the gold of one step is enough.
    Slide(body, 1);
    CWallet::GetInstance()->SetGold(1000);
    body->OnButtonClickFunc(CWndMainGuildDonateList::kDonate);
    // A single body, so neither the press at zero steps nor the refused one sent anything.
    EXPECT_EQ(BodiesOf(1085, 1), (std::vector<Bytes>{Bytes(Body().b(true).u8(1))}));
}

} // namespace

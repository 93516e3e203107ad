// Founding a guild from the guild window's founding page: the checks in their order (gold, the name's
// rules, the mark), the question, the name check and then the founding request as the game server
// receives them, the founding answer switching the window to the guild's tabs; and the mark change
// popup's pages and refusals.
#include <gtest/gtest.h>

#include "controls/RadioControl.h"
#include "guild/TabGuildCreate.h"
#include "guild/WndGuild.h"
#include "guild/guild_window_stage.h"
#include "platform/scene/sprite.h"
#include "support/NoticeHook.h"
#include "support/WindowProbe.h"
#include "ui/EditControl.h"
#include "ui/RootLayer.h"
#include "world/Wallet.h"

using namespace nettest;
using namespace guildtest;

namespace {

std::vector<std::string>& Notices() {
    static std::vector<std::string> notices;
    return notices;
}

void RecordNotice(const std::string& text, plat::core::Color3B, int, plat::core::Color3B, bool, float, bool) {
    Notices().push_back(text);
}

class GuildCreate : public GuildWindowStage {
protected:
    void SetUp() override {
        GuildWindowStage::SetUp();
        CGuildManager::GetInstance()->SetGuildCreateCost(1000);
        CWallet::GetInstance()->SetGold(1000);
        Notices().clear();
    }
    // The guild window on its founding page.
    CTabGuildCreate* OpenPage() {
        auto* window = dynamic_cast<CWndGuild*>(OPEN_UIFRAME("CWndGuild", 0, true, true));
        if (!window) return nullptr;
        window->OnButtonClickFunc(CWndGuild::kTabCreate);
        if (auto* head = dynamic_cast<CRadioControl*>(window->GetNodeAt(CWndGuild::kTabCreate)))
            head->CheckBtnState(CWndGuild::kTabCreate);
        return CTabGuildCreate::GetInstance();
    }
    static void Type(CTabGuildCreate* page, const std::string& name) {
        dynamic_cast<CEditControl*>(page->GetNodeAt(CTabGuildCreate::kNameEdit))->SetString(name);
    }
    // The founding answer (1072) for the player: guild kGuild named so, mark 3, rank 40, free join.
    Bytes Founded(const std::string& name) const {
        return Body().b(true).u64(kGuild).str(name).u16(3).str("").str("").u16(0).u32(40).b(true);
    }
};

TEST_F(GuildCreate, EachFailedCheckStopsTheFoundingWithItsMessageAndSendsNothing) {
    ConnectGame();
    CTabGuildCreate* page = OpenPage();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(umbtest::LabelControlText(page, CTabGuildCreate::kCost), "1,000");
    // The name's checks come before the mark's.
    Type(page, "Owls");
    page->OnButtonClickFunc(CTabGuildCreate::kCreate);
    EXPECT_EQ(umbtest::AlertText(), "길드마크를 선택하여 주십시오");
    ClearAlert();
    page->OnGuildMarkClick(3);
    const struct {
        const char* name;
        unsigned long long gold;
        const char* message; // empty: no message box
    } cases[] = {
        {"Owls", 999, ""}, // short of gold: the charge offer, neither the name nor the question
        {"", 1000, "길드명을 입력해주세요"},
        {"O", 1000, "길드명은 2글자 이상이어야 합니다"},
        {"O!ls", 1000, "공백 또는 특수문자를 포함할 수 없습니다."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CWallet::GetInstance()->SetGold(c.gold);
        Type(page, c.name);
        page->OnButtonClickFunc(CTabGuildCreate::kCreate);
        EXPECT_EQ(CWndAlert::GetInstance() ? umbtest::AlertText() : "", c.message);
        ClearAlert();
    }
    game.expectPacket(1088, Body().i16(1).u8(5));
    SettleGame();
    EXPECT_EQ(ReceivedCodes(), (std::vector<unsigned>{1088})) << "only the list page";
}

TEST_F(GuildCreate, YesChecksTheNameAndTheAcceptedNameFoundsTheGuildWithTheMarkAndJoinMode) {
    ConnectGame();
    game.setClientPlainCodes({1103, 1072});
    CTabGuildCreate* page = OpenPage();
    ASSERT_NE(page, nullptr);
    Type(page, "Owls");
    page->OnGuildMarkClick(3);
    EXPECT_EQ(page->GetSelectedMark(), 3);
    ASSERT_NE(page->GetCheckIcon(), nullptr);
    EXPECT_TRUE(page->GetCheckIcon()->isVisible());
    EXPECT_EQ(page->GetCheckIcon()->getPosition(), page->GetNodeAt(1350)->getPosition()) << "the tick on slot 3";

    // No leaves everything as it was.
    page->OnButtonClickFunc(CTabGuildCreate::kCreate);
    EXPECT_EQ(umbtest::AlertText(), "길드명 Owls로 길드를 생성하시겠습니까?");
    Press(CWndAlert::ALERT_NO);
    // Yes asks for the name; the server's yes sends the founding with free joining.
    page->OnButtonClickFunc(CTabGuildCreate::kCreate);
    Press(CWndAlert::ALERT_YES);
    game.expectPacket(1088, Body().i16(1).u8(5)).expectPacket(1103, Body().str("Owls"));
    SettleGame();
    Deliver(1103, Body().b(true));
    game.expectPacket(1072, Body().str("Owls").u16(3).b(true));
    SettleGame();

    // By approval, the request says so.
    dynamic_cast<CRadioControl*>(page->GetNodeAt(CTabGuildCreate::kFreeJoin))
        ->CheckBtnState(CTabGuildCreate::kByApproval);
    Deliver(1103, Body().b(true));
    game.expectPacket(1072, Body().str("Owls").u16(3).b(false));
    SettleGame();
    // A taken name founds nothing.
    Deliver(1103, Body().b(false));
    EXPECT_EQ(umbtest::AlertText(), "사용 불가능한 이름입니다.");
    ClearAlert();
    SettleGame();
    EXPECT_EQ(ReceivedCodes().size(), 4u);

    // The founding answer turns the window to the guild's tabs, on the information tab.
    m_self.SetClass(1);
    Deliver(1072, Founded("Owls"), &m_self);
    ClearAlert();
    CWndGuild* window = CWndGuild::GetInstance();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->IsGuildLayout());
    EXPECT_EQ(window->GetCurrentTab(), CWndGuild::kTabInfo);
    EXPECT_FALSE(umbtest::NodeVisible(window, CWndGuild::kTabCreate));
    EXPECT_TRUE(umbtest::NodeVisible(window, CWndGuild::kTabMember));
}

class GuildMarkChange : public GuildCreate {
protected:
    void SetUp() override {
        GuildCreate::SetUp();
        m_hook.emplace(&RecordNotice);
    }
    void TearDown() override {
        m_hook.reset();
        CRootLayer::GetInstance()->DeleteFrame("CWndGuildMarkChange");
        GuildCreate::TearDown();
    }
    std::optional<umbtest::ScopedNoticeHook> m_hook;
};

TEST_F(GuildMarkChange, PagesStayWithinTheSeventyMarksAndOkRefusesNoMarkOrTheMarkInUse) {
    ConnectGame();
    m_self.SetUserGuildMark(12);
    auto* popup = dynamic_cast<CWndGuildMarkChange*>(OPEN_UIFRAME("CWndGuildMarkChange", 0, true, true));
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->GetPage(), 0);
    EXPECT_FALSE(umbtest::NodeVisible(popup, CWndGuildMarkChange::kPrevious));
    EXPECT_TRUE(umbtest::NodeVisible(popup, CWndGuildMarkChange::kNext));
    const struct {
        int setPage, page;
        bool previous, next;
    } pages[] = {{-3, 0, false, true}, {3, 3, true, true}, {6, 6, true, false}, {9, 6, true, false}};
    for (const auto& c : pages) {
        SCOPED_TRACE(c.setPage);
        popup->SetPage(c.setPage);
        popup->CheckWithUpdateStatus();
        EXPECT_EQ(popup->GetPage(), c.page);
        EXPECT_EQ(umbtest::NodeVisible(popup, CWndGuildMarkChange::kPrevious), c.previous);
        EXPECT_EQ(umbtest::NodeVisible(popup, CWndGuildMarkChange::kNext), c.next);
    }
    popup->OnButtonClickFunc(CWndGuildMarkChange::kPrevious);
    EXPECT_EQ(popup->GetPage(), 5);
    popup->OnGuildMarkClick(52);
    popup->OnButtonClickFunc(CWndGuildMarkChange::kPrevious);
    EXPECT_EQ(popup->GetSelectedMark(), -1) << "a page turn clears the choice";
    popup->OnButtonClickFunc(CWndGuildMarkChange::kOk);
    popup->OnGuildMarkClick(12);
    popup->OnButtonClickFunc(CWndGuildMarkChange::kOk);
    EXPECT_EQ(Notices(), (std::vector<std::string>{"마크가 선택되지 않았습니다.",
                                                   "해당 마크는 이미 적용 중이므로 선택할 수 없습니다."}));
    EXPECT_NE(CWndGuildMarkChange::GetInstance(), nullptr) << "refused, it stays open";
    popup->OnGuildMarkClick(41);
    popup->OnButtonClickFunc(CWndGuildMarkChange::kOk);
    EXPECT_EQ(CWndGuildMarkChange::GetInstance(), nullptr);
    game.expectPacket(2087, Body().i16(41));
    SettleGame();
}

} // namespace

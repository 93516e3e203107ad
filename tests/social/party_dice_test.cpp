// The loot dice: the contest's tie rule, each result and the contest told in chat with the member's
// name, the offer opening the dice window with its countdown, the choice sent as the server reads it,
// and the outcome and loot rule texts, from bodies written by hand.
#include <memory>
#include <string>
#include <vector>

#include "data/PropItem.h"
#include "data/PropManager.h"
#include "data/Script.h"
#include "item/Item.h"
#include "itemuse/ItemControl.h"
#include "platform/core/clock.h"
#include "social/ChatManager.h"
#include "social/NetMsgPartyDice.h"
#include "social/Party.h"
#include "social/WndDice.h"
#include "social/social_stage.h"
#include "support/ChatLines.h"
#include "support/ItemFixtures.h"
#include "support/PartyLayouts.h"
#include "support/WindowProbe.h"
#include "ui/RootLayer.h"
#include "world/World.h"
#include "world/Zone2D.h"

using namespace nettest;
using namespace socialtest;

namespace {

namespace items = umbtest::items;

// The member record of a party member (name, user id, mercenary), out of sight.
void PutMember(Body& body, const std::string& name, uint64_t id, bool mercenary) {
    // Only the name, the id and the mercenary flag vary. The other values are fixed, but all must
    // be written in this order, since the next member's record begins right after the last byte.
    body.str(name).u64(id).u16(30).u8(2).u32(10).u32(10).u32(10).b(true).u32(0).b(mercenary).u16(1).u16(0).i16(0).i16(
        0);
}

class PartyDice : public SocialStage {
protected:
    void SetUp() override {
        SocialStage::SetUp();
        // The item table has to be on disk before Load reads it; the texts and items in these
        // tests use its entries.
        m_dir.write("configure/propitem.dat", items::BuildTable());
        CPropItem::GetInstance()->SetFileName("configure/propitem.dat");
        ASSERT_TRUE(CPropItem::GetInstance()->Load());
        m_self.SetClassType(OBJTYPE_USER);
        // The world keeps only a pointer to this fixture's zone, which is why TearDown sets it
        // back to null before the member is destroyed.
        CWorld::GetInstance()->SetActZone(&m_zone);
        ReadParty();
        // The recorder starts last, so lines told while the party is read are not counted in a
        // test.
        m_chat = std::make_unique<umbtest::ChatRecorder>();
    }
    // Aria (the player), Bo, and Merc the mercenary, in party 9.
    void ReadParty() {
        Body party;
        party.u8(0).u32(9).u8(0).u32(0).u16(3);
        PutMember(party, "Aria", kSelf, false);
        PutMember(party, "Bo", 0x10, false);
        PutMember(party, "Merc", 0x11, true);
        party.u8(3).u8(0);
        Deliver(301, party);
        ASSERT_EQ(CParty::GetInstance()->GetCount(), 3);
        // The message fills the party object only; the player's own party id is set by hand to the
        // same 9.
        m_self.SetPartyId(9);
    }
    void TearDown() override {
        // Goes first, so nothing told while the rest is taken down is recorded. The party and
        // property singletons are destroyed too, or the next test would start with this one's
        // members and items.
        m_chat.reset();
        CWorld::GetInstance()->SetActZone(nullptr);
        if (CWndDice* dice = CWndDice::GetInstance()) dice->Delete();
        CParty::DestroyInstance();
        CPropManager::DestroyInstance();
        SocialStage::TearDown();
    }
    std::vector<umbtest::UiWindow> Layouts() const override { return umbtest::PartyLayouts(); }
    // The chat lines since the last Clear, whatever list they went to.
    std::vector<std::string> NewLines() const { return m_chat->Texts(); }
    // An item record as the item writes it; an unidentified one is named so in every text.
    static Bytes Item(int index, bool unidentified = false) {
        CItem item(index);
        item.SetId(77);
        item.SetItemNum(1);
        // This flag makes the item unidentified, and its texts then carry a general name in place
        // of its own.
        if (unidentified) item.SetFlagWord(0x08);
        CAr ar;
        item.Serialize(ar);
        // Copies the bytes written so far, from the buffer's start to the current offset, because
        // the archive and its buffer end with this function.
        return Bytes(ar.GetBuffer(), ar.GetBuffer() + ar.GetOffset());
    }
    CZone2D m_zone;
    std::unique_ptr<umbtest::ChatRecorder> m_chat;
};

TEST_F(PartyDice, AContestIsATieWhenANumberMeetsTheFirstNonZeroOne) {
    struct Case {
        std::vector<int> numbers;
        bool tie;
    };
    // Order counts: {0, 12} is a tie and {12, 0} is not. {70, 12, 70} shows that the equal numbers
    // need not be neighbours, and an empty list or a single number is no tie.
    const Case cases[] = {
        {{70, 70, 12}, true}, {{70, 12, 70}, true}, {{0, 0}, true}, {{70, 12, 0}, false},
        {{0, 12}, true},      {{12, 0}, false},     {{}, false},    {{55}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.numbers));
        EXPECT_EQ(CNetMsgPartyDice::IsTie(c.numbers), c.tie);
    }
}

TEST_F(PartyDice, TheContestTellsEachRollAndTheWinnerWithTheTieWording) {
    // 2407: u64 winner | i32 item index | u8 n | n x (u64 user id, u8 number).
    Bytes tie = Body().u64(0x10).i32(items::kPotion).u8(3).u64(kSelf).u8(70).u64(0x10).u8(70).u64(0x11).u8(12);
    Deliver(2407, tie);
    const std::vector<std::string> lines = NewLines();
    // Three rolls came in, but the lines are two rolls and one result. The mercenary's 12 is left
    // out of the chat, and the two 70s make it a tie.
    ASSERT_EQ(lines.size(), 3u) << "the mercenary's roll is not told";
    EXPECT_EQ(lines[0], "주사위를 굴려 숫자 70이 나왔습니다. (1~100)");
    EXPECT_EQ(lines[1], "Bo님의 주사위 굴림 숫자 : 70 (1~100)");
    // Only the start of the winner's line is compared, as the rest names the item.
    EXPECT_NE(lines[2].find("주사위 동점으로 Bo님이"), std::string::npos) << lines[2];

    m_chat->Clear();
    Deliver(2407, Body().u64(0x10).i32(items::kPotion).u8(2).u64(0x10).u8(70).u64(kSelf).u8(0));
    const std::vector<std::string> more = NewLines();
    ASSERT_EQ(more.size(), 3u);
    // A roll of 0 is told as giving up because the bag is full, without a number. With 70 and 0
    // there is no tie, so the winner gets the wording for the highest roll.
    EXPECT_EQ(more[1], "가방이 가득차 자동 포기되었습니다.");
    EXPECT_NE(more[2].find("Bo님이 주사위가 가장 높아"), std::string::npos) << more[2];

    // The player wins: the rolls, no winner line, and the item's announcement is armed.
    m_chat->Clear();
    Deliver(2407, Body().u64(kSelf).i32(items::kPotion).u8(1).u64(kSelf).u8(90));
    EXPECT_EQ(NewLines().size(), 1u);
    EXPECT_EQ(m_self.m_nDiceState, 3);

    // A count beyond the bytes is dropped whole.
    m_chat->Clear();
    // Nine rolls are announced and one is there. Not even that complete one may be told, so the
    // count must be checked before the first line goes out.
    Deliver(2407, Body().u64(0x10).i32(items::kPotion).u8(9).u64(0x10).u8(70));
    EXPECT_TRUE(NewLines().empty());
}

TEST_F(PartyDice, EachResultIsToldByKindAndWhoseItIs) {
    struct Case {
        const char* what;
        uint64_t id;
        int kind, number, reason;
        const char* line; // empty: none
    };
    const Case cases[] = {
        {"another's roll", 0x10, 3, 42, 0, "Bo님의 주사위 굴림 숫자 : 42 (1~100)"},
        {"my roll", kSelf, 3, 42, 0, "주사위를 굴려 숫자 42이 나왔습니다. (1~100)"},
        {"another gave up", 0x10, 1, 0, 0, "주사위 굴림 포기자 : Bo"},
        {"I gave up", kSelf, 2, 0, 0, "주사위 굴림을 포기했습니다."},
        {"another left out", 0x10, 0, 0, 0, "주사위 굴림 미포함 대상자 : Bo"},
        {"I hold the relic", kSelf, 0, 0, 1, "이미 유물을 소지하고 있어 주사위 굴림에 포함되지 않았습니다."},
        {"my level is too far", kSelf, 0, 0, 2, "몬스터와 레벨 차이가 커서 주사위 굴림에 포함되지 않았습니다."},
        {"an unknown kind", kSelf, 7, 5, 0, ""},
        {"the mercenary", 0x11, 3, 42, 0, ""},
        {"no member", 0x99, 3, 42, 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        m_chat->Clear();
        // The body is the member's id, the kind, a 16-bit number and the reason. In the cases
        // above the reason is non-zero only with kind 0, where it picks between the two texts for
        // being left out.
        Deliver(2400,
                Body().u64(c.id).u8(static_cast<unsigned>(c.kind)).i16(c.number).u8(static_cast<unsigned>(c.reason)),
                &m_self);
        const std::vector<std::string> lines = NewLines();
        if (*c.line == 0) {
            EXPECT_TRUE(lines.empty());
        } else {
            ASSERT_EQ(lines.size(), 1u);
            EXPECT_EQ(lines[0], c.line);
        }
        // The player's own result stores its kind as the state even when no text goes with it, as
        // with kind 7. The state is not checked for other members.
        if (c.id == kSelf) { EXPECT_EQ(m_self.m_nDiceState, c.kind); }
    }
    // For another target object nothing is told.
    CUser2D other;
    m_chat->Clear();
    // A roll by Bo, the same kind that is told for m_self above; only the target object differs.
    Deliver(2400, Body().u64(0x10).u8(3).i16(5).u8(0), &other);
    EXPECT_TRUE(NewLines().empty());
}

TEST_F(PartyDice, AnOfferOpensTheWindowWhoseRollIsSentAndWhoseTimeRunsOutSilently) {
    ConnectGame();
    // An offer is one byte of seconds followed by the item's own record.
    Bytes offer = Body().u8(20);
    const Bytes potion = Item(items::kPotion);
    offer.insert(offer.end(), potion.begin(), potion.end());
    Deliver(2401, offer, &m_self);
    CWndDice* dice = CWndDice::GetInstance();
    ASSERT_NE(dice, nullptr);
    host.frame(0.6f);
    // After 0.6 of 20 seconds 19.4 remain, and the label cuts this down to 19 instead of rounding.
    EXPECT_EQ(umbtest::LabelControlText(dice, CWndDice::kTimeLeft), "남은 시간 :19초");
    auto* slot = dynamic_cast<CItemControl*>(dice->GetNodeAt(CWndDice::kItemSlot));
    ASSERT_NE(slot, nullptr);
    EXPECT_EQ(slot->GetItem()->GetIndex(), items::kPotion) << "the slot shows the item offered";
    // A second offer refills the same window and restarts the countdown.
    Deliver(2401, offer, &m_self);
    // The same pointer shows that the window was reused, and the label is back at 20, so the 0.6
    // seconds already spent are forgotten.
    EXPECT_EQ(CWndDice::GetInstance(), dice);
    EXPECT_EQ(umbtest::LabelControlText(dice, CWndDice::kTimeLeft), "남은 시간 :20초");
    dice->OnButtonClickFunc(CWndDice::kRoll);
    // Choosing closes the window at once, without waiting for the server.
    EXPECT_EQ(CWndDice::GetInstance(), nullptr);

    // An offer of 0.4 s shows 0 seconds; at its end the window goes and sends nothing.
    Bytes quick = Body().u8(1);
    quick.insert(quick.end(), potion.begin(), potion.end());
    Deliver(2401, quick, &m_self);
    ASSERT_NE(CWndDice::GetInstance(), nullptr);
    host.frame(0.6f);
    // 0.4 seconds remain and are shown as 0, but the window must stay: it closes when the time
    // itself runs out, not when the label reads 0.
    ASSERT_NE(CWndDice::GetInstance(), nullptr);
    EXPECT_EQ(umbtest::LabelControlText(CWndDice::GetInstance(), CWndDice::kTimeLeft), "남은 시간 :0초");
    // Another 0.5 seconds takes the total to 1.1, past the one second offered.
    host.frame(0.5f);
    EXPECT_EQ(CWndDice::GetInstance(), nullptr);

    // Given up, by its button and by the close button.
    Deliver(2401, offer, &m_self);
    CWndDice::GetInstance()->OnButtonClickFunc(CWndDice::kGiveUp);
    Deliver(2401, offer, &m_self);
    CWndDice::GetInstance()->OnTouchClose(nullptr);
    EXPECT_EQ(CWndDice::GetInstance(), nullptr);
    // One packet for each choice, in order: 3 for the roll, then 2 for the give-up button and 2
    // for the close button. The offer that ran out has no entry here.
    game.expectPacket(2401, {0x03}).expectPacket(2401, {0x02}).expectPacket(2401, {0x02});
    SettleGame();
    // An offer cut short opens nothing.
    Deliver(2401, Bytes(offer.begin(), offer.end() - 2), &m_self);
    EXPECT_EQ(CWndDice::GetInstance(), nullptr);
}

TEST_F(PartyDice, TheOutcomeAndTheRulesAreToldInTheirWords) {
    // The general name of an unidentified item; it keeps the expected lines free of the item
    // table's own names.
    const std::string potion = "미확인 아이템";
    auto outcome = [](uint64_t winner, bool redraw, bool allGaveUp, bool ownership) -> Bytes {
        // The winner and three flags come before the item. The first flag picks the tie wording,
        // the second the one for everybody giving up, and the third tells of ownership won instead
        // of the item received. With none set, the highest roll is named.
        Bytes body = Body().u64(winner).b(redraw).b(allGaveUp).b(ownership);
        const Bytes item = Item(items::kPotion, true);
        body.insert(body.end(), item.begin(), item.end());
        return body;
    };
    struct Case {
        Bytes body;
        std::string line;
    };
    const Case cases[] = {
        {outcome(0x10, true, false, true), "동점자간 재선정에 Bo님이 " + potion + "의 소유권을 획득했습니다."},
        {outcome(kSelf, false, true, false), "모두 주사위 굴림을 포기하여 " + potion + "을 획득했습니다."},
        {outcome(0x10, false, false, false), "주사위가 가장 높은 Bo님이 " + potion + "을 획득했습니다."},
        {outcome(0x11, false, false, false), ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        m_chat->Clear();
        Deliver(2402, c.body, &m_self);
        const std::vector<std::string> lines = NewLines();
        // The last case has the mercenary as winner and must give no line at all.
        EXPECT_EQ(lines.size(), c.line.empty() ? 0u : 1u);
        if (!lines.empty()) { EXPECT_NE(lines[0].find(c.line), std::string::npos) << lines[0] << " / " << c.line; }
    }
    EXPECT_EQ(m_self.m_nDiceState, 0) << "the player's win clears the state";

    struct Rule {
        unsigned code, value;
        bool applied;
        const char* toast; // empty: none
    };
    // The flag after the value tells whether the change was made. Value 4 shows no toast when
    // applied and the maintenance text when refused.
    const Rule rules[] = {
        {2405, 5, true, "아이템 획득 기준 변경 : 영웅 이상"},
        {2405, 4, true, ""},
        {2405, 4, false, "주사위 분배 방식은 긴급 점검 중입니다."},
        {2406, 1, true, "귀속 여부 기준 변경 : 획득시 귀속 아이템"},
    };
    for (const Rule& r : rules) {
        SCOPED_TRACE(r.toast);
        Notices().clear();
        Deliver(r.code, Body().u8(r.value).b(r.applied), &m_self);
        // The whole list is compared, so a second toast would fail too; it is emptied before each
        // rule for that reason.
        EXPECT_EQ(Notices(), *r.toast ? std::vector<std::string>{r.toast} : std::vector<std::string>{});
    }
}

} // namespace

namespace {

TEST_F(PartyDice, ThePartysEndClosesAnOpenDiceWindowButTheLocalPlayersExileDoesNot) {
    Bytes offer = Body().u8(20);
    const Bytes potion = Item(items::kPotion);
    offer.insert(offer.end(), potion.begin(), potion.end());
    struct Case {
        const char* what;
        unsigned code;
        Bytes body;
        bool closes;
    };
    // Leaving and exile carry the same body and differ only in the code, so the code alone decides
    // whether the window closes.
    const Case cases[] = {
        {"the party dissolved", 880, Body().u32(9), true},
        {"the player left", 883, Body().u32(0).u32(0).str("Aria"), true},
        {"the player exiled", 881, Body().u32(0).u32(0).str("Aria"), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case ends the party, so it is read again and a new offer made before the next one.
        ReadParty();
        Deliver(2401, offer, &m_self);
        ASSERT_NE(CWndDice::GetInstance(), nullptr);
        Deliver(c.code, c.body);
        // The party is gone in all three cases; only the fate of the dice window differs.
        EXPECT_EQ(CParty::GetParty(), nullptr);
        EXPECT_EQ(CWndDice::GetInstance() == nullptr, c.closes);
        // After the exile the window is still open and has to be removed here, or the next offer
        // would refill it instead of opening a new one.
        if (CWndDice* dice = CWndDice::GetInstance()) dice->Delete();
    }
}

} // namespace

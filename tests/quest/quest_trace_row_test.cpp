// The quest tracker's rows as the player sees and taps them: each row's lines (cut by characters, with
// their counts, colours and heights), the offer and the quest waiting for a level, what a tap does for
// each kind of quest (the way asked, the acceptance, the level toast, the linked window, the instant
// move, the promotion's move, nothing while a guide step points into the zone), the followed row's
// effect, and the tracker's hooks for the tutorial guide.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <tuple>
#include <vector>

#include "combat/AIAutoCollect.h"
#include "controls/ScrollControl.h"
#include "data/PropLocalQuest.h"
#include "data/PropMover.h"
#include "data/PropQuestDailyMenuLink.h"
#include "features/PropRaceMission.h"
#include "item/Container.h"
#include "platform/scene/menu_item.h"
#include "platform/scene/sprite.h"
#include "quest/LocalQuest.h"
#include "quest/MissionTracePanels.h"
#include "quest/QuestHUD.h"
#include "quest/QuestTracePanel.h"
#include "quest/QuestWindowLink.h"
#include "quest/quest_window_stage.h"
#include "shell/GuideService.h"
#include "shell/SystemNotice.h"
#include "support/FeatureTableWriter.h"
#include "support/HudImages.h"
#include "support/QuestTableWriter.h"
#include "support/RoadPackets.h"
#include "support/WindowProbe.h"
#include "ui/Label.h"
#include "ui/RootLayer.h"
#include "ui/WndAlert.h"
#include "world/PlayerBot.h"
#include "world/World.h"
#include "world/Zone2D.h"

using namespace umbtest;

namespace {

constexpr int kWolf = 20, kWolfKing = 21;
constexpr int kLink = 3;
// A Hangul title of 40 characters and a monster name of 35: both longer than a line may be.
const std::string kLongTitle = [] {
    std::string text;
    for (int n = 0; n < 40; ++n) text += "가";
    return text;
}();
const std::string kKingName = [] {
    std::string text;
    for (int n = 0; n < 35; ++n) text += "늑";
    return text;
}();

// The first n characters of a UTF-8 text, and "..".
std::string Cut(const std::string& text, size_t characters) {
    size_t end = 0;
    for (size_t n = 0; n < characters && end < text.size(); ++n) {
        const unsigned char c = static_cast<unsigned char>(text[end]);
        end += c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
    }
    return text.substr(0, end) + "..";
}

// Every byte sequence a whole UTF-8 character.
bool IsWholeUtf8(const std::string& text) {
    for (size_t i = 0; i < text.size();) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        const size_t length = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
        if (length == 0 || i + length > text.size()) return false;
        for (size_t k = 1; k < length; ++k)
            if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) return false;
        i += length;
    }
    return true;
}

// The quest windows as the rows ask for them.
struct PopupLink final : IQuestWindowLink {
    void CloseTalkWindows() override {}
    bool OpenDialog(bool, const std::string&, const std::vector<QuestDialogue>&, int, const QuestId&, bool) override {
        return true;
    }
    bool OpenQuestPopup(const QuestId& id, bool end) override {
        popups.push_back(std::to_string(id.GetId()) + (end ? " end" : ""));
        return true;
    }
    bool OpenItemBank() override { return true; }
    void RemoteTalk(int, const QuestId&) override {}
    void ShowQuestList() override {}
    void RefreshQuestBook() override {}
    void OpenReward(int, int, int, int, int, bool) override {}
    void ShowQuestToast(const std::string&) override {}
    std::vector<std::string> popups;
};

// A tutorial guide of one step: its id, whether the step points into the zone and whether the finger
// shows; it counts the times it is given up.
struct StepGuide final : CNoGuideService {
    int id = -1;
    bool zoneStep = false, finger = false;
    int cancels = 0;
    bool IsEnabled() const override { return id >= 0; }
    bool IsRunning() const override { return id >= 0; }
    void CancelGuide() override { ++cancels; }
    bool IsCurrent() const override { return id >= 0; }
    int GetId() const override { return id; }
    bool IsGuideTargetTypeZone() const override { return zoneStep; }
    bool IsFingerShown() const override { return finger; }
};

std::vector<std::string> g_toasts;

QuestRecordSpec Quest(uint8_t index, const std::string& title) {
    QuestRecordSpec quest;
    quest.index = index, quest.title = title;
    return quest;
}

// Category 1 (main) holds the held quests and one that opens at level 12; category 2 (side quests)
// one offered now; category 10 (promotion) one the player holds.
QuestFileSpec Quests() {
    QuestFileSpec file;
    QuestCategorySpec main;
    main.slot = main.number = 1;
    main.kind = 0;
    QuestRecordSpec wolves = Quest(1, "Wolves");
    wolves.killTargets = {{kWolf, 5}};
    wolves.targetText = "Bring back proof of every wolf you hunt down.";
    wolves.targetZone = 7;
    QuestRecordSpec herbs = Quest(2, "Supplies");
    // Five potions, the potion again, an item the table lacks and a sword behind it; a ring for class 1.
    herbs.gather[0] = {{0, items::kPotion, 5}, {0, items::kPotion, 3}, {0, 999, 1}, {0, items::kSword, 1}};
    herbs.gather[1] = {{0, items::kRing, 1}};
    QuestRecordSpec king = Quest(3, kLongTitle);
    king.killTargets = {{kWolfKing, 1}};
    QuestRecordSpec back = Quest(4, "Report");
    back.killTargets = {{kWolf, 1}};
    back.endTargetName = "Elder";
    back.flagBits = 1u << 7; // handed in from the tracker
    QuestRecordSpec talk = Quest(5, "Visit");
    talk.flagBits = 1u << 4; // no end condition
    talk.endTargetName = "Elder";
    QuestRecordSpec deliver = Quest(6, "Parcel");
    deliver.flagBits = 1u << 16; // deliver the items
    deliver.endTargetName = "Elder";
    QuestRecordSpec extra = Quest(7, "Hunt on");
    extra.killTargets = {{kWolf, 3}};
    extra.subMission = 1, extra.subMissionValue = 5, extra.subMissionTarget = kWolf;
    QuestRecordSpec linked = Quest(8, "Shop errand");
    linked.killTargets = {{kWolf, 1}};
    linked.frameLink = kLink;
    QuestRecordSpec later = Quest(9, "Later");
    later.minLevel = 12, later.maxLevel = 100, later.race = 1;
    main.quests = {wolves, herbs, king, back, talk, deliver, extra, linked, later};
    QuestCategorySpec side;
    side.slot = side.number = 2;
    side.kind = 1;
    QuestRecordSpec offer = Quest(1, "Errand");
    offer.minLevel = 1, offer.maxLevel = 100, offer.race = 1;
    offer.flagBits = 1u << 6; // accepted from the tracker
    side.quests = {offer};
    QuestCategorySpec promotion;
    promotion.slot = promotion.number = 10;
    promotion.kind = 5;
    QuestRecordSpec step = Quest(1, "Trial");
    step.killTargets = {{kWolf, 2}};
    promotion.quests = {step};
    file.categories = {main, side, promotion};
    return file;
}

class TraceRowTest : public QuestWindowStage {
protected:
    void SetUp() override {
        Start({}, Quests(), HudImages());
        MoverRecord wolf, king;
        wolf.prop.index = kWolf, wolf.ids.name = kWolf;
        king.prop.index = kWolfKing, king.ids.name = kWolfKing;
        m_dir.write("configure/propmover.dat",
                    BuildMoverFile({{0xFF, kWolf, "Wolf"}, {0xFF, kWolfKing, kKingName}}, {wolf, king}, 32));
        CPropMover::GetInstance()->SetFileName("configure/propmover.dat");
        ASSERT_TRUE(CPropMover::GetInstance()->Load());
        // The quest categories read, as the field's entry has them.
        for (int category : {1, 2, 10}) ASSERT_NE(CPropQuest::GetInstance()->GetQuestCategory(category), nullptr);
        MenuLinkSpec link;
        link.id = kLink, link.windowClass = "CWndWaiting";
        m_dir.write("configure/propquestdailymenulink.dat", BuildMenuLinkFile(8, {link}));
        CPropQuestDailyMenuLink::GetInstance()->SetFileName("configure/propquestdailymenulink.dat");
        ASSERT_TRUE(CPropQuestDailyMenuLink::GetInstance()->Load());
        m_user.SetRace(1);
        m_user.SetLevel(10);
        m_user.GetAttr()->SetClass(1);
        m_user.GetAttr()->SetCurValue(CAttrCtrl::kHP, 100);
        m_pBeforeLink = SetQuestWindowLink(&m_windows);
        m_pBeforeGuide = &GetGuideService();
        SetGuideService(&m_guide);
        g_toasts.clear();
        m_pBeforeNotice = SetSystemNoticeHook([](const std::string& text, plat::core::Color3B, int, plat::core::Color3B,
                                                 bool, float, bool) { g_toasts.push_back(text); });
        m_pHud = CQuestHUD::create();
        ASSERT_NE(m_pHud, nullptr);
        m_pHud->setPosition(0, 200);
        CRootLayer::GetInstance()->addChild(m_pHud, 50);
    }
    void TearDown() override {
        if (m_pHud) m_pHud->removeFromParentAndCleanup(true);
        CQuestHUD::ClearInstance();
        CRootLayer::GetInstance()->DeleteFrame("CWndWaiting");
        CRootLayer::GetInstance()->DeleteFrame("CWndAlert");
        SetSystemNoticeHook(m_pBeforeNotice);
        SetGuideService(m_pBeforeGuide);
        SetQuestWindowLink(m_pBeforeLink);
        CPlayerBot::DestroyInstance();
        CAIAutoCollect::DestroyInstance();
        CPropQuestDailyMenuLink::DestroyInstance();
        CPropMover::DestroyInstance();
        QuestWindowStage::TearDown();
    }
    CQuest* Hold(int category, int index) { return CQuestManager::GetInstance()->AddQuest(category, index); }
    CQuestTracePanel* Row(const QuestId& id) {
        for (CQuestTracePanel* row : m_pHud->GetQuestRows())
            if (row->IsSameQuest(id)) return row;
        return nullptr;
    }
    static std::vector<plat::core::Color3B> Colours(const CQuestTracePanel* row) {
        std::vector<plat::core::Color3B> colours;
        for (plat::scene::Node* node : row->GetLineNodes()) colours.push_back(node->getColor());
        return colours;
    }
    // Taps the row of the quest as a player does, and lets the frame after it run.
    void TapRow(const QuestId& id) {
        CQuestTracePanel* row = Row(id);
        ASSERT_NE(row, nullptr);
        m_stage->Settle();
        m_stage->Tap(row);
        m_stage->Settle();
    }
    // The requests the game server received after a tap, code and body.
    std::vector<std::pair<uint16_t, Bytes>> Requests() {
        std::vector<std::pair<uint16_t, Bytes>> out;
        for (const NetPacket& packet : m_game.received()) out.emplace_back(packet.code, packet.body);
        return out;
    }

    PopupLink m_windows;
    StepGuide m_guide;
    IQuestWindowLink* m_pBeforeLink = nullptr;
    IGuideService* m_pBeforeGuide = nullptr;
    SystemNoticeHook m_pBeforeNotice = nullptr;
    CQuestHUD* m_pHud = nullptr;
};

const plat::core::Color3B kWhite(255, 255, 255);

} // namespace

TEST_F(TraceRowTest, EachHeldQuestsRowSaysWhatIsLeftInItsLinesColoursAndHeight) {
    const bool drawn = m_host.enableRendering();
    Hold(1, 1)->SetKillCount(0, 7);
    Hold(1, 4)->SetState(2);
    Hold(1, 5);
    Hold(1, 6);
    Hold(1, 7)->SetSubProgress(2);
    m_pHud->UpdateStatus(nullptr, nullptr);
    const plat::core::Color3B grey = CQuestTracePanel::kGrey, green = CQuestTracePanel::kGreen;
    struct Case {
        QuestId id;
        std::vector<std::string> lines;
        std::vector<plat::core::Color3B> colours;
    };
    const Case cases[] = {
        // Seven kills of five stay seven; the subject keeps its first 31 characters and "..".
        {QuestId(1, 1), {"[메인] Wolves", "7 / 5  Wolf", "Bring back proof of every wolf .."}, {kWhite, grey, grey}},
        // Succeeded: whom to go back to, in green, under a green title.
        {QuestId(1, 4), {"[메인] Report", "완료: Elder"}, {green, green}},
        // Nothing to do but to see the NPC: a talk, or a delivery.
        {QuestId(1, 5), {"[메인] Visit", "Elder과 대화하기"}, {kWhite, kWhite}},
        {QuestId(1, 6), {"[메인] Parcel", "Elder에게 전달하기"}, {kWhite, kWhite}},
        // The extra mission with its count, never cut.
        {QuestId(1, 7), {"[메인] Hunt on", "0 / 3  Wolf", "[추가임무]추가 사냥 Wolf (2/5)"}, {kWhite, grey, grey}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id.GetId());
        const CQuestTracePanel* row = Row(c.id);
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(row->GetLines(), c.lines);
        EXPECT_EQ(Colours(row), c.colours);
        // The title of 16, each line of 15, 5 between them and 5 above and below.
        const float lines = static_cast<float>(c.lines.size());
        EXPECT_EQ(row->GetRowHeight(), 16 + 15 * (lines - 1) + 5 * (lines - 1) + 10);
        EXPECT_EQ(row->GetTraceBtn()->getContentSize().height * row->GetTraceBtn()->getScaleY(), row->GetRowHeight())
            << "the select bar is stretched to the lines";
        EXPECT_EQ(row->GetCompleteBadge() != nullptr, c.id == QuestId(1, 4)) << "only the succeeded quest's badge";
    }
    if (drawn) {
        const std::string folder = ::testing::TempDir() + "umb_trace_rows";
        std::filesystem::create_directories(folder);
        m_stage->Settle();
        EXPECT_TRUE(m_host.screenshot(folder + "/rows.png"));
    }
    // The badge stands at the select bar's right end, a little below the row.
    const CQuestTracePanel* done = Row(QuestId(1, 4));
    EXPECT_EQ(done->GetCompleteBadge()->getPosition(), plat::core::Vec2(300 - 28 + 15, -10));
    // The title is 16, the lines 15.
    EXPECT_EQ(done->GetTitle()->getFontSize(), 16.0f);
    EXPECT_EQ(dynamic_cast<const CLabel*>(done->GetLineNodes()[1])->getFontSize(), 15.0f);
}

TEST_F(TraceRowTest, LongTitlesAndNamesAreCutByCharactersNeverInsideOne) {
    Hold(1, 3);
    m_pHud->UpdateStatus(nullptr, nullptr);
    CQuestTracePanel* row = Row(QuestId(1, 3));
    ASSERT_NE(row, nullptr);
    // "[메인] " and 40 Hangul are wider than the 300 of the select bar, and so is their cut to 30: the
    // new row keeps the cut to 26 (its first 27 characters) with "..".
    const std::string title = "[메인] " + kLongTitle;
    ASSERT_EQ(row->GetLines().size(), 2u);
    EXPECT_EQ(row->GetLines()[0], Cut(title, 27));
    EXPECT_EQ(row->GetLines()[1], Cut("0 / 1  " + kKingName, 31));
    for (const std::string& line : row->GetLines()) EXPECT_TRUE(IsWholeUtf8(line)) << line;
    EXPECT_EQ(row->GetTitle()->getString(), row->GetLines()[0]);
    // A refresh cuts the title to 30 without fitting it.
    m_pHud->UpdateStatus(nullptr, nullptr);
    ASSERT_EQ(Row(QuestId(1, 3)), row) << "the row is kept";
    EXPECT_EQ(row->GetLines()[0], Cut(title, 31));
    EXPECT_TRUE(IsWholeUtf8(row->GetLines()[0]));
}

TEST_F(TraceRowTest, ItemLinesAreCappedListedOnceEndAtAMissingItemAndWakeTheCollecting) {
    CItem potions(items::kPotion);
    potions.SetItemNum(7);
    potions.SetId(0x901);
    m_user.GetContainer()->GetInventory()->SetPackSize(10);
    m_user.GetContainer()->GetInventory()->SetItemAt(0, &potions);
    CAIAutoCollect::GetInstance()->SetState(0);
    Hold(1, 2);
    m_pHud->UpdateStatus(nullptr, nullptr);
    const CQuestTracePanel* row = Row(QuestId(1, 2));
    ASSERT_NE(row, nullptr);
    const std::string potion = CItem(items::kPotion).GetProp()->GetNameString();
    const std::string ring = CItem(items::kRing).GetProp()->GetNameString();
    // Seven held of five shows five; the potion's second entry adds nothing; the missing item ends the
    // list before the sword; the ring is class 1's, the player's.
    EXPECT_EQ(row->GetLines(), (std::vector<std::string>{"[메인] Supplies", "5 / 5 " + potion, "0 / 1 " + ring}));
    EXPECT_EQ(CAIAutoCollect::GetInstance()->GetState(), 1) << "each item line wakes the collecting";
    // A refresh keeps one label per line: the class slot's line is not the slot 0 line's.
    m_pHud->UpdateStatus(nullptr, nullptr);
    EXPECT_EQ(row->GetLineNodes().size(), 3u);
    EXPECT_NE(row->GetLineNodes()[1], row->GetLineNodes()[2]);
}

TEST_F(TraceRowTest, AnOfferAcceptsOrAsksTheWayAndAQuestWaitingForItsLevelOnlySaysSo) {
    m_pHud->UpdateStatus(nullptr, nullptr);
    const CQuestTracePanel* offer = Row(QuestId(2, 1));
    const CQuestTracePanel* later = Row(QuestId(1, 9));
    ASSERT_NE(offer, nullptr);
    ASSERT_NE(later, nullptr);
    EXPECT_EQ(offer->GetKind(), 1);
    EXPECT_EQ(later->GetKind(), 2);
    EXPECT_EQ(offer->GetLines(), (std::vector<std::string>{"[서브] Errand", "이곳을 터치해 퀘스트 수락"}));
    EXPECT_EQ(later->GetLines(), (std::vector<std::string>{"[메인] Later", "12 레벨을 달성하세요"}));
    for (const CQuestTracePanel* row : {offer, later})
        EXPECT_EQ(Colours(row),
                  (std::vector<plat::core::Color3B>{CQuestTracePanel::kOfferTitle, CQuestTracePanel::kOfferLine}));

    // The quest of a coming level: a toast, no way asked.
    TapRow(QuestId(1, 9));
    EXPECT_EQ(g_toasts, std::vector<std::string>{"12 레벨을 달성하세요"});
    // The offer accepted from the tracker is accepted (566); without that flag the way to its giver is
    // asked (344, mode 0).
    TapRow(QuestId(2, 1));
    CPropQuest::GetInstance()->GetQuest(2, 1)->SetFlag(QUESTFLAG_REMOTE_BEGIN, false);
    TapRow(QuestId(2, 1));
    const std::vector<NetPacket> got = Received(2);
    ASSERT_EQ(got.size(), 2u) << "nothing went for the quest of a coming level";
    EXPECT_EQ(got[0].code, 566);
    EXPECT_EQ(got[0].body, (Bytes{0x00, 0x01, 0x02, 0x00, 0x01}));
    EXPECT_EQ(got[1].code, 344);
    EXPECT_EQ(got[1].body, (Bytes{0x02, 0x00, 0x01, 0x00, 0x00}));
    EXPECT_EQ(g_toasts.size(), 1u);
}

TEST_F(TraceRowTest, ATapOpensTheLinkedWindowOffersTheInstantMoveOrMovesThePromotionQuest) {
    Hold(1, 8);
    m_pHud->UpdateStatus(nullptr, nullptr);
    // A quest with a menu link opens its window and walks nowhere.
    TapRow(QuestId(1, 8));
    EXPECT_NE(CRootLayer::GetInstance()->FindFrame("CWndWaiting"), nullptr);
    CRootLayer::GetInstance()->DeleteFrame("CWndWaiting");
    EXPECT_EQ(m_game.receivedCount(), 0u);

    // The instant move offered by the record, free: the quest becomes the way's quest and the driver
    // asks whether to move at once, instead of a walk.
    CQuestManager::GetInstance()->DeleteQuest(1, 8);
    Hold(1, 1);
    CPropQuest::GetInstance()->GetQuest(1, 1)->SetFlag(QUESTFLAG_B, true);
    CPropQuest::GetInstance()->GetQuest(1, 1)->SetFlag(QUESTFLAG_C, true);
    m_pHud->UpdateStatus(nullptr, nullptr);
    TapRow(QuestId(1, 1));
    EXPECT_TRUE(CPlayerBot::GetInstance()->IsSameNavQuest(1, 1));
    EXPECT_EQ(AlertText(), "해당지역으로 즉시 이동합니다.\n\n소모 비용 : 무료");
    EXPECT_EQ(m_game.receivedCount(), 0u);
    CRootLayer::GetInstance()->DeleteFrame("CWndAlert");

    // In the objective's zone there is nothing to move to: the tap walks (344, mode 1).
    m_user.SetZoneIdNormal(7);
    TapRow(QuestId(1, 1));
    // A promotion quest outside a phasing zone moves at once.
    CQuestManager::GetInstance()->DeleteQuest(1, 1);
    Hold(10, 1);
    m_pHud->UpdateStatus(nullptr, nullptr);
    TapRow(QuestId(10, 1));
    const std::vector<NetPacket> got = Received(2);
    ASSERT_EQ(got.size(), 2u);
    EXPECT_EQ(got[0].code, 344);
    EXPECT_EQ(got[0].body, (Bytes{0x01, 0x00, 0x01, 0x00, 0x01}));
    EXPECT_EQ(got[1].code, 344);
    EXPECT_EQ(got[1].body, (Bytes{0x0A, 0x00, 0x01, 0x00, 0x01}));
}

TEST_F(TraceRowTest, AStepPointingIntoTheZoneTakesTheTapAndASucceededQuestOfTheTrackerOpensItsPopup) {
    Hold(1, 4)->SetState(2);
    m_pHud->UpdateStatus(nullptr, nullptr);
    m_guide.id = 7, m_guide.zoneStep = true;
    TapRow(QuestId(1, 4));
    EXPECT_TRUE(m_windows.popups.empty());
    EXPECT_FALSE(CPlayerBot::GetInstance()->IsSameNavQuest(1, 4));
    m_guide.zoneStep = false;
    // Handed in from the tracker: without end lines the popup opens as it stands.
    TapRow(QuestId(1, 4));
    EXPECT_EQ(m_windows.popups, std::vector<std::string>{"104"});
    EXPECT_TRUE(m_pHud->GetAutoMoveQuest().IsEmpty()) << "no end lines: not the tracker's remote quest";
    EXPECT_EQ(m_game.receivedCount(), 0u) << "no walk";
}

TEST_F(TraceRowTest, TheFollowedRowCarriesOneSelectionEffectUntilItIsForgotten) {
    Hold(1, 1);
    Hold(1, 7);
    m_pHud->UpdateStatus(nullptr, nullptr);
    auto effects = [this] {
        std::vector<int> followed;
        for (CQuestTracePanel* row : m_pHud->GetQuestRows())
            if (row->GetTraceBtn()->getChildByTag(CQuestTracePanel::kSelectEffectTag))
                followed.push_back(row->GetQuestId().GetId());
        return followed;
    };
    m_pHud->SelectAutoMoveQuestPanel(QuestId(1, 7));
    m_pHud->SelectAutoMoveQuestPanel(QuestId(1, 7));
    EXPECT_EQ(effects(), std::vector<int>{107});
    size_t count = 0;
    for (plat::scene::Node* child : Row(QuestId(1, 7))->GetTraceBtn()->getChildren())
        if (child->getTag() == CQuestTracePanel::kSelectEffectTag) ++count;
    EXPECT_EQ(count, 1u) << "selected twice, one effect";
    EXPECT_TRUE(Row(QuestId(1, 7))->IsHudSelected());
    // While auto-move runs, a rebuild selects the followed row again.
    CPlayerBot::GetInstance()->SetAutoMove(true);
    m_pHud->SelectAutoMoveQuestPanel(QuestId(1, 1));
    m_pHud->UpdateStatus(nullptr, nullptr);
    EXPECT_EQ(effects(), std::vector<int>{101});
    m_pHud->DeleteSelectEffect();
    EXPECT_EQ(effects(), std::vector<int>{});
    EXPECT_TRUE(m_pHud->GetAutoMoveQuest().IsEmpty());
}

TEST_F(TraceRowTest, TheGuideFindsTheTrackersRowsAndAFingerOfGuide51IsGivenUpOnARefresh) {
    Hold(1, 1);
    Hold(1, 7);
    m_pHud->UpdateStatus(nullptr, nullptr);
    EXPECT_EQ(m_pHud->FindGuideBoxParent(nullptr), m_pHud->GetQuestRows().front());
    EXPECT_EQ(m_pHud->FindGuideFrontNode(nullptr, 0), m_pHud->GetScrollControl());
    m_pHud->SetGuideControlPriority_Old(nullptr, nullptr, true);
    EXPECT_EQ(m_pHud->GetScrollControl()->getLocalZOrder(), 1003);
    m_pHud->SetGuideControlPriority_Old(nullptr, nullptr, false);
    EXPECT_EQ(m_pHud->GetScrollControl()->getLocalZOrder(), 0);
    // Guide 32 switches the select bars off and on; another guide leaves them.
    CGuideContent step;
    for (const auto& [guide, enable, enabled] :
         {std::tuple{32, false, false}, std::tuple{40, true, false}, std::tuple{32, true, true}}) {
        SCOPED_TRACE(guide);
        step.m_nGuideId = guide;
        m_pHud->InitGuideFrame(&step, enable);
        for (CQuestTracePanel* row : m_pHud->GetQuestRows()) EXPECT_EQ(row->GetTraceBtn()->isEnabled(), enabled);
    }
    // A refresh gives guide 51 up only while its finger shows.
    struct Case {
        int id;
        bool finger;
        int cancels;
    };
    for (const Case& c : {Case{51, false, 0}, Case{50, true, 0}, Case{51, true, 1}}) {
        SCOPED_TRACE(c.id);
        m_guide.id = c.id, m_guide.finger = c.finger, m_guide.cancels = 0;
        m_pHud->UpdateStatus(nullptr, nullptr);
        EXPECT_EQ(m_guide.cancels, c.cancels);
    }
    // Without rows the box has nothing to stand on.
    m_guide.id = -1;
    CQuestManager::GetInstance()->ClearQuests();
    m_pHud->UpdateStatus(nullptr, nullptr);
    for (CQuestTracePanel* row : m_pHud->GetQuestRows()) EXPECT_NE(row->GetKind(), 0);
}

// Inside a phasing zone a local quest in progress and an active race mission ask first; a yes leaves the
// phasing zone (381) and then walks: to the quest's hunting ground (266) and to the mission (3164).
TEST_F(TraceRowTest, InsideAPhasingZoneTheLocalAndRaceRowsAskFirstAndAYesLeavesItAndWalks) {
    LocalQuestSpec local;
    local.id = 4, local.level = 1, local.race = 1, local.goal = 10, local.zone = 30, local.target = 40;
    local.name = "Area", local.description = "Boars";
    m_dir.write("configure/proplocalquest.dat", BuildLocalQuestFile(3, 10, {local}));
    CPropLocalQuest::GetInstance()->SetFileName("configure/proplocalquest.dat");
    ASSERT_TRUE(CPropLocalQuest::GetInstance()->Load());
    std::vector<PropRaceMission> races = SampleRaceMissions(2);
    for (int i = 0; i < 2; ++i) races[static_cast<size_t>(i)].id = i;
    m_dir.write("configure/propracemission.dat", BuildRaceMissionFile(races, 8));
    CPropRaceMission::GetInstance()->SetFileName("configure/propracemission.dat");
    ASSERT_TRUE(CPropRaceMission::GetInstance()->Load());
    LocalQuestInfo held;
    held.id = 4, held.state = 1;
    CLocalQuest::GetInstance()->UpdateLocalQuest(held);
    CRaceMission::GetInstance()->ChangeInfo(1, 0, 1);
    CZone2D zone;
    zone.SetPhasingStatus(true);
    CWorld::GetInstance()->SetActZone(&zone);
    m_user.GetAttr()->SetFreezingTime(0);
    m_pHud->MakeNowQuestList();
    ASSERT_EQ(m_pHud->GetLocalRows().size(), 1u);
    ASSERT_EQ(m_pHud->GetRaceRows().size(), 1u);

    const struct {
        const char* what;
        CQuestTracePanel* row;
        std::pair<uint16_t, Bytes> walk;
    } taps[] = {{"the local quest", m_pHud->GetLocalRows()[0], {266, {30, 0, 40, 0}}},
                {"the race mission", m_pHud->GetRaceRows()[0], {3164, {1, 0, 0}}}};
    size_t sent = 0;
    for (const auto& t : taps) {
        SCOPED_TRACE(t.what);
        t.row->OnTouchedPanel();
        m_stage->Settle();
        ASSERT_NE(CWndAlert::GetInstance(), nullptr) << "asked first";
        EXPECT_EQ(m_game.receivedCount(), sent) << "nothing before the answer";
        m_stage->Tap(CWndAlert::GetInstance()->GetNodeAt(CWndAlert::ALERT_YES));
        m_stage->Settle();
        const std::vector<NetPacket> got = Received(sent + 2);
        ASSERT_EQ(got.size(), sent + 2);
        EXPECT_EQ(got[sent].code, 381) << "the phasing zone is left first";
        EXPECT_EQ(std::make_pair(got[sent + 1].code, got[sent + 1].body), t.walk);
        sent += 2;
    }
    CWorld::GetInstance()->SetActZone(nullptr);
    CLocalQuest::DestroyInstance();
    CRaceMission::DestroyInstance();
    CPropLocalQuest::DestroyInstance();
    CPropRaceMission::DestroyInstance();
}

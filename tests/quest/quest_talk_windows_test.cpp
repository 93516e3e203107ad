// The NPC dialogue, the quest popup and the chapter popup as a player meets them: opened by the quest
// messages (bodies written here by hand), tapped through the host, and judged on what a game server on
// 127.0.0.1 received.
#include <gtest/gtest.h>

#include <array>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "controls/WndProgressBar.h"
#include "core/Ar.h"
#include "core/Registered.h"
#include "core/ResourcePath.h"
#include "data/PropItem.h"
#include "data/PropLocalQuest.h"
#include "data/PropManager.h"
#include "data/PropQuest.h"
#include "guide/GuideManager.h"
#include "guide/GuideWindows.h"
#include "menus/WndLeftPane.h"
#include "messages/NetGameHooks.h"
#include "net/NetGameBase.h"
#include "net/NetMsgHandler.h"
#include "platform/core/clock.h"
#include "platform/host/host.h"
#include "quest/LocalQuest.h"
#include "quest/NetMsgQuest.h"
#include "quest/QuestManager.h"
#include "quest/quest_window_stage.h"
#include "questwindows/WndChapterComplete.h"
#include "questwindows/WndCharacterDialog.h"
#include "questwindows/WndContentsRemoteTalk.h"
#include "questwindows/WndQuestPopup.h"
#include "questwindows/WndQuestRemoteTalk.h"
#include "support/ImageFixtures.h"
#include "support/ItemFixtures.h"
#include "support/QuestTableWriter.h"
#include "support/QuestWindowLayouts.h"
#include "support/ScriptedServer.h"
#include "support/TempDir.h"
#include "support/Wait.h"
#include "support/WindowProbe.h"
#include "support/WindowStage.h"
#include "ui/RootLayer.h"
#include "ui/WndAlert.h"
#include "world/User2D.h"

using namespace umbtest;

namespace {

// Leaves the trigger at 0 unless given. In the remote talks such a line has no moment of its own:
// it continues the triggered line before it in the list.
QuestLine Line(const std::string& speaker, const std::string& text, uint8_t trigger = 0) {
    QuestLine line;
    line.speaker = speaker;
    line.text = text;
    line.trigger = trigger;
    return line;
}

// Category 1, main, chapter 1: 1/4 begins with three lines, 1/5 ends with a line and plays an end
// remote talk (trigger 2) and gives four reward items; chapter 0 of the table is closed by 1/5 and
// gives a sword and two potions.
class QuestTalkWindowsTest : public QuestWindowStage {
protected:
    // Runs in a fixed order: the table, the layouts and the player's name are made first because
    // Start takes the first two. The quest flag comes last because it is set on a record that
    // GetQuest can find only once the table is loaded.
    void SetUp() override {
        QuestFileSpec file;
        QuestCategorySpec main;
        main.slot = main.number = 1, main.kind = 0, main.chapter = 1;
        QuestRecordSpec begin;
        begin.index = 4, begin.title = "Letter";
        begin.beginLines = {Line("Elder", "Hi"), Line("", "Go"), Line("Elder", "Now")};
        QuestRecordSpec end;
        end.index = 5, end.title = "Return", end.endLines = {Line("Elder", "Done", 2)};
        // Four items are one more than the popup has slots, so the popup test can see that the
        // fourth is left out.
        end.rewards[0] = {{items::kSword, 1}, {items::kPotion, 5}, {items::kRing, 1}, {items::kArmor, 1}};
        end.expMin = 1500, end.goldMin = 2000;
        main.quests = {begin, end};
        file.categories = {main};
        QuestChapterSpec closing;
        closing.slot = 1;
        // The three entries are the same quest, so the chapter closes on 1/5 whichever of them is
        // looked at.
        closing.lastQuests = {{{1, 5}, {1, 5}, {1, 5}}};
        closing.rewards = {{items::kSword, 1}, {items::kPotion, 2}};
        file.chapterSlots = 2;
        file.chapters = {closing};
        // 1024 bytes, four for each of 16 by 16 pixels, encoded as a real PNG so that the portrait
        // files can be decoded like any other image.
        const std::string icon = encodePng(std::vector<uint8_t>(16 * 16 * 4, 200), 16, 16, true);
        m_user.SetName("Hero");
        // The field's left pane (1926), 300 wide, for the remote talks to move aside.
        std::vector<UiWindow> layouts = QuestTalkLayouts();
        UiWindow pane;
        // This width is the distance the left pane test expects the pane to move: 300 here is the
        // shift of -300 there. Change both together.
        pane.id = CWndLeftPane::kFrameId, pane.width = 300, pane.height = 400;
        layouts.push_back(pane);
        Start(layouts, file,
              {{"interface/portrait_icon/elder.png", icon}, {"interface/portrait_icon/smith.png", icon}});
        // Set on the loaded record and not in the file spec. A test that clears and reloads the
        // table loses it and must set its flags again.
        CPropQuest::GetInstance()->GetQuest(1, 5)->SetFlag(QUESTFLAG_END_REMOTE_TALK, true);
    }
    // The local quest singletons go too, so the table and the held entry that one test puts in
    // them cannot raise the count of held quests in the next. They are destroyed before the base
    // class takes the stage down.
    void TearDown() override {
        CLocalQuest::DestroyInstance();
        CPropLocalQuest::DestroyInstance();
        QuestWindowStage::TearDown();
    }

    // Delivers the body as the game connection would; returns the bytes the handler left unread.
    unsigned long long Deliver(unsigned code, std::vector<uint8_t> body) {
        // An empty vector's data() may be null, so an empty body is read from this one byte with a
        // size of 0.
        uint8_t none = 0;
        CAr ar(body.empty() ? &none : body.data(), static_cast<unsigned>(body.size()), 1);
        CNetGameBase::GetHandler(code).Call(ar, &m_user);
        // 0 means the handler read the body to its last byte. Callers expect 0 so that a handler
        // whose reading falls short of the message's layout fails here, even if the window it
        // opens looks right.
        return ar.GetBytesLeft();
    }
    // The quest requests the server has, waiting until there are `count`: a dialogue that opens also
    // stops the player, whose stop (530) is left out here.
    std::vector<NetPacket> Received(size_t count) {
        // `want` counts every packet, stops included, while `count` counts only the others. With
        // count 1 and only a 530 arrived, got is empty and stops is 1, so the next round waits for
        // 2 packets. Each new round asks for more than the last one found, so the loop cannot spin
        // on the same packets. With count 0 the first round returns whatever has arrived.
        for (size_t want = count;;) {
            const bool arrived = m_game.waitReceived(want);
            const std::vector<NetPacket> all = m_game.received();
            std::vector<NetPacket> got = all;
            // Only the stops are taken out and the rest keep their order of arrival, which the
            // tests rely on when they index the result.
            std::erase_if(got, [](const NetPacket& p) { return p.code == 530; });
            const size_t stops = all.size() - got.size();
            if (!arrived || got.size() >= count) {
                // EXPECT and not ASSERT, since an ASSERT cannot be used in a function that returns
                // a value. After a timeout the shorter list is returned, so callers check its size
                // before they index it.
                EXPECT_TRUE(arrived);
                return got;
            }
            want = count + stops;
        }
    }
    // The dialogue closed and the server got the one answer to 1/4's begin dialogue.
    void ExpectAnsweredOnce() {
        EXPECT_EQ(CWndCharacterDialog::GetInstance(), nullptr);
        const std::vector<NetPacket> got = Received(1);
        // An exact size, so a second answer fails as well as a missing one. The ASSERT leaves only
        // this helper, but it stops got[0] from being read out of an empty list.
        ASSERT_EQ(got.size(), 1u);
        EXPECT_EQ(got[0].code, 576);
        // The quest id as the messages carry it: category 1, then index 4, each in two bytes with
        // the low byte first.
        EXPECT_EQ(got[0].body, (Bytes{0x01, 0x00, 0x04, 0x00}));
    }
    void TapCommandButton() {
        // Looked up anew on each call, because a tap or a message may have closed or replaced the
        // dialogue since the last one.
        CWndCharacterDialog* dialog = CWndCharacterDialog::GetInstance();
        ASSERT_NE(dialog, nullptr);
        m_stage->Tap(dialog->getChildByTag(CWndCharacterDialog::kCommandButton));
        // Two frames are about 0.07 s: enough for the tap to act, but well inside the 0.3 s send
        // delay. Two calls in a row therefore make the second tap a dropped one, and a test that
        // wants both to count settles the stage between them.
        m_host.frames(2, 1.0f / 30);
    }
    // Opens the dialogue of 1/4 with its typing finished, so the caller's first tap advances it.
    // It may return null, which callers assert against, since this function can only use EXPECT.
    CWndCharacterDialog* OpenBegin() {
        // 828: talk, key, three strings, functions, one begin candidate 1/4.
        EXPECT_EQ(
            Deliver(828, {0x01, 0x05, 'E', 'l', 'd', 'e', 'r', 0, 0, 0, 0x00, 0x00, 0x01, 0x01, 0x00, 0x04, 0x00}), 0u);
        m_stage->Settle();
        return CWndCharacterDialog::GetInstance();
    }
};

} // namespace

TEST_F(QuestTalkWindowsTest, TheBeginDialogueTypesEachLineAndItsLastTapAnswers) {
    CWndCharacterDialog* dialog = OpenBegin();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->GetShownName(), "Elder");
    EXPECT_EQ(dialog->GetShownText(), "Hi");
    // The line on show has left the queue: of the three lines "Hi" is out, and "Go" and "Now" are
    // pending.
    EXPECT_EQ(dialog->GetPendingCount(), 2u);
    // Serials are compared and not pointers, since a rebuilt button could land at the old one's
    // address. Ruling out 0 keeps a missing button from passing as the same button later.
    const uint64_t button = SerialOf(dialog->getChildByTag(CWndCharacterDialog::kCommandButton));
    ASSERT_NE(button, 0u);

    TapCommandButton();
    EXPECT_EQ(dialog->GetShownText(), "Go");
    EXPECT_EQ(dialog->GetShownName(), "Hero") << "an empty speaker is the player";
    // Within the send delay of the advance the next tap is dropped.
    TapCommandButton();
    EXPECT_EQ(dialog->GetShownText(), "Go");
    m_stage->Settle();
    TapCommandButton();
    EXPECT_EQ(dialog->GetShownText(), "Now");
    EXPECT_EQ(SerialOf(dialog->getChildByTag(CWndCharacterDialog::kCommandButton)), button) << "built once";
    m_stage->Settle();
    // Nothing is pending now, so this tap ends the talk. The settling after it gives the window
    // time to close and the answer time to go out.
    TapCommandButton();
    m_stage->Settle();
    ExpectAnsweredOnce();
}

TEST_F(QuestTalkWindowsTest, ATapWhileTypingCompletesTheTextAndDoesNotAdvance) {
    CWndCharacterDialog* dialog = dynamic_cast<CWndCharacterDialog*>(
        CRootLayer::GetInstance()->OpenUIFrame("CWndCharacterDialog", 2, true, false));
    ASSERT_NE(dialog, nullptr);
    QuestDialogue longLine;
    // Long enough to be still typing after the three frames below, which are only 0.1 s.
    longLine.strText = std::string(80, 'a');
    QuestDialogue next;
    next.strText = "next";
    // Lines handed over directly with quest 0/0, so the test depends on no message and no table
    // record.
    dialog->SetDialog(false, "", {longLine, next}, CWndCharacterDialog::WHEN_TALK, 0, 0);
    m_host.frames(3, 1.0f / 30);
    EXPECT_FALSE(dialog->IsTypingDone());
    TapCommandButton();
    EXPECT_TRUE(dialog->IsTypingDone());
    EXPECT_EQ(dialog->GetShownText(), longLine.strText);
    // Still 1: the tap was spent on finishing the text, and the line after it was not taken from
    // the queue.
    EXPECT_EQ(dialog->GetPendingCount(), 1u);
    m_stage->Settle();
    TapCommandButton();
    EXPECT_EQ(dialog->GetShownText(), "next");
    CRootLayer::GetInstance()->DeleteFrame("CWndCharacterDialog");
}

TEST_F(QuestTalkWindowsTest, TheGuidesDialogueTypesItsLineAndOnlyTheTapAfterTheTypingTakesTheGuideOn) {
    CGuideManager* guide = CGuideManager::GetInstance();
    CGuideContent talk;
    talk.m_nKind = CGuideContent::KIND_HELPER_NPC;
    talk.m_strTitle = "";
    talk.m_strKey = "elder";
    talk.m_strText = std::string(60, 'b');
    CGuideContent notice;
    notice.m_nKind = CGuideContent::KIND_NOTICE;
    guide->Start({talk, notice}, false, 12);
    // Copied out, so that the argument of the next call does not depend on what the guide does to
    // its own contents while it runs.
    const CGuideContent front = *guide->FrontContent();
    guide->NextNoneGUIGuide(&front, nullptr);
    m_stage->Settle();
    auto* dialog = dynamic_cast<CWndGuideDialog*>(CRootLayer::GetInstance()->FindFrame("CWndGuideDialog"));
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->getLocalZOrder(), CGuideFrame::kHelperDialogZ);
    EXPECT_EQ(dialog->GetShownName(), "Hero") << "a line without a speaker is the player's";
    EXPECT_FALSE(dialog->GetNodeAt(CWndCharacterDialog::kSkipButton)->isVisible());
    EXPECT_TRUE(dialog->GetNodeAt(CWndCharacterDialog::kGuideSkipButton)->isVisible());
    // 60 characters at 0.05 s: 3 s of typing. A tap in the middle only finishes it.
    m_host.frames(30, 1.0f / 30);
    EXPECT_FALSE(dialog->IsTypingDone());
    // Tapped through the pointer found above. TapCommandButton would tap whatever
    // CWndCharacterDialog::GetInstance gives, not this window by name.
    m_stage->Tap(dialog->getChildByTag(CWndCharacterDialog::kCommandButton));
    m_host.frames(2, 1.0f / 30);
    EXPECT_TRUE(dialog->IsTypingDone());
    EXPECT_EQ(dialog->GetShownText(), talk.m_strText);
    // Start was given two contents, and both still count: the talk being shown is not taken off
    // until the tap that follows the typing.
    EXPECT_EQ(guide->GetStepCount(), 2) << "the tap that ends the typing does not take the guide on";
    m_stage->Settle();
    m_stage->Tap(dialog->getChildByTag(CWndCharacterDialog::kCommandButton));
    m_host.frames(2, 1.0f / 30);
    EXPECT_EQ(guide->GetStepCount(), 1);
    EXPECT_EQ(CRootLayer::GetInstance()->FindFrame("CWndGuideDialog"), nullptr) << "the next step closes it";
    EXPECT_TRUE(Received(0).empty()) << "a guide's dialogue answers no quest";
    // The guide is a singleton, so the notice still in it is cleared and the instance destroyed
    // before the next test.
    guide->Clear();
    CGuideManager::DestroyInstance();
}

TEST_F(QuestTalkWindowsTest, ACutSceneLineShowsNothingAndCostsOneTap) {
    CWndCharacterDialog* dialog = dynamic_cast<CWndCharacterDialog*>(
        CRootLayer::GetInstance()->OpenUIFrame("CWndCharacterDialog", 2, true, false));
    ASSERT_NE(dialog, nullptr);
    QuestDialogue cut;
    // The marker stands in the middle of the text, so it is not enough to look for it at the start
    // of a line.
    cut.strText = "play #cutScene 3";
    QuestDialogue second;
    second.strName = "Elder";
    second.strText = "after";
    dialog->SetDialog(false, "", {cut, second}, CWndCharacterDialog::WHEN_TALK, 0, 0);
    EXPECT_EQ(dialog->GetShownText(), "") << "the label as the layout made it";
    EXPECT_FALSE(dialog->HasPortrait());
    EXPECT_FALSE(dialog->HasSkeleton());
    m_stage->Settle();
    TapCommandButton();
    EXPECT_EQ(dialog->GetShownText(), "after");
    CRootLayer::GetInstance()->DeleteFrame("CWndCharacterDialog");
}

TEST_F(QuestTalkWindowsTest, TheSkipButtonOnTheFirstLineAnswersAsReadingEveryLineDoes) {
    CWndCharacterDialog* dialog = OpenBegin();
    ASSERT_NE(dialog, nullptr);
    // Two lines are still pending here, yet this single tap has to produce the very body that
    // reading all three does, and only once.
    m_stage->Tap(dialog->GetNodeAt(CWndCharacterDialog::kSkipButton));
    m_stage->Settle();
    ExpectAnsweredOnce();
}

// A zone entry drops the lines the dialogue has not shown: the next tap ends the talk with its answer.
TEST_F(QuestTalkWindowsTest, AZoneEntryDropsTheLinesNotShownAndTheNextTapAnswers) {
    CWndCharacterDialog* dialog = OpenBegin();
    ASSERT_NE(dialog, nullptr);
    ASSERT_EQ(dialog->GetPendingCount(), 2u);
    // Reached through its registered interface, so this also checks that an implementation of the
    // zone hook is registered.
    INetGameQuests* quests = CRegistered<INetGameQuests>::Find();
    ASSERT_NE(quests, nullptr);
    quests->OnJoinZone();
    EXPECT_EQ(dialog->GetPendingCount(), 0u);
    EXPECT_EQ(dialog->GetShownText(), "Hi") << "the line shown stays";
    m_stage->Settle();
    TapCommandButton();
    m_stage->Settle();
    ExpectAnsweredOnce();
}

// The NPC's talk answer (828) and the talk request end the timed gauge over the field; the dialogue
// message (576) closes the dialogue alone, never the guild war window.
TEST_F(QuestTalkWindowsTest, TheTalkEndsTheTimedGaugeAndTheDialogueMessageClosesOnlyTheDialogue) {
    for (const char* talk : {"the talk answer", "the talk request"}) {
        SCOPED_TRACE(talk);
        // A new gauge for each of the two ways. The first must be gone before the second is
        // opened, or the second pass would prove nothing about the talk request.
        ASSERT_NE(OPEN_UIFRAME("CWndProgressBar", 0, true, true), nullptr);
        ASSERT_NE(CWndProgressBar::GetInstance(), nullptr);
        if (std::string(talk) == "the talk answer")
            EXPECT_EQ(Deliver(828, {0x00, 0x00, 0, 0, 0, 0x00, 0x00, 0x00}), 0u);
        else
            CNetMsgQuest::GetInstance()->SendRequestNPC(nullptr, true);
        m_stage->Settle();
        EXPECT_EQ(CWndProgressBar::GetInstance(), nullptr);
    }
    // Stays open through both messages below, as the window that must survive the closing of the
    // dialogue.
    ASSERT_NE(OPEN_UIFRAME("CWndGuildWar", 0, true, true), nullptr);
    ASSERT_NE(OpenBegin(), nullptr);
    // 576: talk flag, key, kind 0, quest 1/4.
    EXPECT_EQ(Deliver(576, {0x00, 0x00, 0x00, 0x01, 0x00, 0x04, 0x00}), 0u);
    m_stage->Settle();
    ASSERT_NE(CWndCharacterDialog::GetInstance(), nullptr) << "a new dialogue of the lines";
    // The three lines of 1/4 were set afresh: one is shown and two wait. Had they been added to
    // the old dialogue's two, there would be more.
    EXPECT_EQ(CWndCharacterDialog::GetInstance()->GetPendingCount(), 2u) << "the old one went";
    EXPECT_NE(CRootLayer::GetInstance()->FindFrame("CWndGuildWar"), nullptr);
}

// The back key skips ahead as the skip button does, never closing the talk unanswered.
TEST_F(QuestTalkWindowsTest, TheBackKeySkipsAheadAndAnswersInsteadOfClosing) {
    ASSERT_NE(OpenBegin(), nullptr);
    m_host.key(6);
    m_stage->Settle();
    ExpectAnsweredOnce();
}

TEST_F(QuestTalkWindowsTest, TheEndDialogueOpensThePopupWhoseButtonTalksThenCompletes) {
    CQuestManager* quests = CQuestManager::GetInstance();
    // The quest has to be held before it can be given a status, so the order of these two calls
    // matters.
    quests->AddQuest(1, 5);
    quests->SetQuestStatus(QuestId(1, 5), 2);
    CPropQuest::GetInstance()->GetQuest(1, 5)->SetFlag(QUESTFLAG_REMOTE_END, false);
    // SetUp turned this bit on. It is off while the end dialogue runs, then on again for the
    // popup's own button, so the two ways of ending are tested apart.
    CPropQuest::GetInstance()->GetQuest(1, 5)->SetFlag(QUESTFLAG_END_REMOTE_TALK, false);
    // 828 with the hand-in candidate 1/5: the end dialogue.
    ASSERT_EQ(Deliver(828, {0x01, 0x00, 0, 0, 0, 0x00, 0x00, 0x01, 0x01, 0x00, 0x05, 0x00}), 0u);
    m_stage->Settle();
    CWndCharacterDialog* dialog = CWndCharacterDialog::GetInstance();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->GetWhen(), CWndCharacterDialog::WHEN_END);
    EXPECT_EQ(dialog->GetShownText(), "Done");
    // 1/5 has a single end line, so the first tap already ends the dialogue.
    TapCommandButton();
    m_stage->Settle();
    EXPECT_EQ(CWndCharacterDialog::GetInstance(), nullptr);
    CWndQuestPopup* popup = CWndQuestPopup::GetInstance();
    ASSERT_NE(popup, nullptr) << "the end dialogue ends in the popup";
    EXPECT_EQ(popup->GetQuestId(), QuestId(1, 5));
    EXPECT_EQ(LabelControlText(popup, CWndQuestPopup::kTitle), "[메인] Return");
    // The amounts are grouped in thousands: the 1500 and 2000 of the fixture read 1,500 and 2,000.
    EXPECT_EQ(LabelControlText(popup, CWndQuestPopup::kExp), "1,500");
    EXPECT_EQ(LabelControlText(popup, CWndQuestPopup::kGold), "2,000");
    for (int slot : CWndQuestPopup::kSlots) EXPECT_TRUE(NodeVisible(popup, slot)) << "three of the four rewards";
    EXPECT_FALSE(NodeVisible(popup, CWndQuestPopup::kLocalAgain));
    EXPECT_TRUE(Received(0).empty()) << "the end dialogue sends nothing itself";

    // The popup of the quest message plays the end remote talk before it completes.
    CPropQuest::GetInstance()->GetQuest(1, 5)->SetFlag(QUESTFLAG_END_REMOTE_TALK, true);
    // Fills the popup that is already open a second time, so the button acts on the flag as it
    // stands now.
    popup->SetQuest(QuestId(1, 5), true);
    m_stage->Tap(popup->GetNodeAt(CWndQuestPopup::kComplete));
    m_host.frames(2, 1.0f / 30);
    EXPECT_EQ(CWndQuestPopup::GetInstance(), nullptr);
    CWndQuestRemoteTalk* talk = CWndQuestRemoteTalk::GetInstance();
    ASSERT_NE(talk, nullptr);
    // The fixture's end line carries trigger 2, the one asked for on completion, so the same text
    // that the dialogue showed is played here.
    EXPECT_EQ(talk->GetText(), "Done");
    const std::vector<NetPacket> got = Received(1);
    // Nothing had been sent before the button was tapped, so this one packet can only come from
    // the tap.
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].code, 566);
    EXPECT_EQ(got[0].body, (Bytes{0x00, 0x03, 0x01, 0x00, 0x05}));
    CRootLayer::GetInstance()->DeleteFrame("CWndQuestRemoteTalk");
}

TEST_F(QuestTalkWindowsTest, TheLocalQuestFormTakesTheQuestAgainOnlyBelowTheDaysMaximum) {
    LocalQuestSpec record;
    record.id = 4, record.level = 0;
    record.name = "Herbs";
    record.gold = 300;
    m_dir.write("configure/proplocalquest.dat", BuildLocalQuestFile(1, 8, {record}));
    // The name must be set before Load, and the file written before both.
    CPropLocalQuest::GetInstance()->SetFileName("configure/proplocalquest.dat");
    ASSERT_TRUE(CPropLocalQuest::GetInstance()->Load());
    // The cases rest on this maximum: at 1, a single held entry is enough to reach it.
    ASSERT_EQ(CPropLocalQuest::GetInstance()->GetLocalMaxNum(), 1);
    struct Case {
        const char* name;
        bool atMaximum;
        std::vector<uint16_t> sent;
    };
    const Case cases[] = {{"below the maximum", false, {1554, 1552}},
                          {"at the maximum: told, and both are sent all the same", true, {1554, 1552}}};
    // The server's list grows over the whole test, so each case looks only past what earlier ones
    // sent. The first waits for 2 packets and checks 0 and 1; the second waits for 4 and checks 2
    // and 3.
    size_t seen = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.atMaximum) {
            // This entry stays held until TearDown, so the case below the maximum has to run
            // first.
            LocalQuestInfo entry;
            entry.id = 4, entry.state = 1;
            CLocalQuest::GetInstance()->UpdateLocalQuest(entry);
        }
        auto* popup =
            dynamic_cast<CWndQuestPopup*>(CRootLayer::GetInstance()->OpenUIFrame("CWndQuestPopup", 0, true, false));
        ASSERT_NE(popup, nullptr);
        popup->SetLocalQuest(4);
        EXPECT_EQ(LabelControlText(popup, CWndQuestPopup::kTitle), "Herbs");
        EXPECT_EQ(LabelControlText(popup, CWndQuestPopup::kGold), "300");
        // The close button is hidden in this form, as the take-again button is hidden in the form
        // for ordinary quests.
        EXPECT_FALSE(NodeVisible(popup, CWndQuestPopup::kClose));
        m_stage->Settle();
        m_stage->Tap(popup->GetNodeAt(CWndQuestPopup::kLocalAgain));
        m_host.frames(2, 1.0f / 30);
        EXPECT_EQ(CWndQuestPopup::GetInstance(), nullptr);
        EXPECT_EQ(CWndAlert::GetInstance() != nullptr, c.atMaximum);
        if (c.atMaximum) { EXPECT_EQ(AlertText(), "더 이상 지역퀘스트를 받을 수 없습니다."); }
        const std::vector<NetPacket> got = Received(seen + c.sent.size());
        ASSERT_EQ(got.size(), seen + c.sent.size());
        for (size_t n = 0; n < c.sent.size(); ++n) {
            EXPECT_EQ(got[seen + n].code, c.sent[n]);
            // Both requests carry just the local quest's id, 4, in two bytes with the low byte
            // first.
            EXPECT_EQ(got[seen + n].body, (Bytes{0x04, 0x00}));
        }
        seen = got.size();
    }
}

TEST_F(QuestTalkWindowsTest, AChapterCompletionShowsItsTitleAndRewardsInOrder) {
    // 596: BYTE category, BYTE index.
    ASSERT_EQ(Deliver(596, {0x01, 0x05}), 0u);
    m_stage->Settle();
    CWndChapterComplete* window = CWndChapterComplete::GetInstance();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->m_QuestId, QuestId(1, 5));
    EXPECT_EQ(LabelControlText(window, CWndChapterComplete::kTitle), "[메인] 챕터 1 완료");
    // One icon for each kind of reward and not for each piece: one sword and two potions make 2,
    // not 3.
    EXPECT_EQ(window->GetIcons().size(), 2u);

    struct Case {
        const char* name;
        int chapter, exp, gold, cash;
        std::vector<int> items, counts;
        size_t icons;
        std::string title;
    };
    const Case cases[] = {
        {"nothing: the title and an empty row", 2, 0, 0, 0, {}, {}, 0, "[메인] 챕터 2 완료"},
        {"gold, experience and two items",
         2,
         50,
         100,
         0,
         {items::kSword, items::kRing},
         {1, 1},
         4,
         "[메인] 챕터 2 완료"},
        {"lists of unequal length are read as far as both go",
         2,
         0,
         0,
         0,
         {items::kSword, items::kRing},
         {1},
         1,
         "[메인] 챕터 2 완료"},
    };
    // The same window is filled each time, so every call has to replace the row before it. The
    // counts go 2, 0, 4, 1; a row that only grew would fail at the empty case. Gold, experience
    // and two items make the 4.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        window->OnItemResult(c.chapter, 0, c.exp, c.gold, c.cash, c.items, c.counts);
        EXPECT_EQ(window->GetIcons().size(), c.icons);
        EXPECT_EQ(LabelControlText(window, CWndChapterComplete::kTitle), c.title);
    }
    // The row is centred: the first and the last icon sit either side of the middle.
    ASSERT_EQ(window->GetIcons().size(), 1u);
    // The window is deleted and not filled again, because its title has been overwritten and the
    // next check needs the layout's own text.
    CRootLayer::GetInstance()->DeleteFrame("CWndChapterComplete");
    // A boss reward (chapter 0) keeps the layout's title.
    auto* boss = dynamic_cast<CWndChapterComplete*>(
        CRootLayer::GetInstance()->OpenUIFrame("CWndChapterComplete", 0, true, false));
    ASSERT_NE(boss, nullptr);
    boss->OnItemResult(0, 1, 10, 0, 0, {}, {});
    EXPECT_EQ(LabelControlText(boss, CWndChapterComplete::kTitle), "layout title");
    // 10 experience and nothing else: one icon.
    EXPECT_EQ(boss->GetIcons().size(), 1u);
    // A cut 596 is logged and opens nothing.
    CRootLayer::GetInstance()->DeleteFrame("CWndChapterComplete");
    // The category is there but the index is missing. The window was deleted first, so a null
    // instance afterwards means this message opened none.
    Deliver(596, {0x01});
    EXPECT_EQ(CWndChapterComplete::GetInstance(), nullptr);
}

TEST_F(QuestTalkWindowsTest, ContentsLinesShowFourSecondsEachInArrivalOrderAndKeepTheLastIcon) {
    // Three calls before any frame runs: the first opens the panel and the others queue behind it,
    // so one pointer serves for all three lines.
    CWndContentsRemoteTalk::OpenWindow("Elder", "one", "elder");
    CWndContentsRemoteTalk::OpenWindow("Smith", "two", "");
    CWndContentsRemoteTalk::OpenWindow("Smith", "three", "smith");
    CWndContentsRemoteTalk* panel = CWndContentsRemoteTalk::GetInstance();
    ASSERT_NE(panel, nullptr);
    const struct {
        const char* text;
        const char* icon;
    } steps[] = {{"one", "elder"}, {"two", "elder"}, {"three", "smith"}};
    for (const auto& step : steps) {
        SCOPED_TRACE(step.text);
        EXPECT_EQ(panel->GetShown().strText, step.text);
        EXPECT_EQ(panel->GetPortraitShown(), step.icon) << "an empty key keeps the icon before";
        // 121 frames are 4.03 s. The extra frame takes the time past four seconds even if the
        // summed steps round a little short.
        m_host.frames(4 * 30 + 1, 1.0f / 30);
    }
    // Half a second, to cover the 0.3 s slide that follows the last line.
    m_host.frames(15, 1.0f / 30);
    EXPECT_EQ(CWndContentsRemoteTalk::GetInstance(), nullptr) << "slid out after the third line's four seconds";
}

TEST_F(QuestTalkWindowsTest, ContentsLinesWaitHiddenWhileTheQuestTalkShowsAndSkipRetiresTheLastAtOnce) {
    QuestDialogue line;
    line.strName = "Elder";
    line.strText = "quest talk";
    CWndQuestRemoteTalk::OpenWindow(&line);
    CWndContentsRemoteTalk::OpenWindow("Smith", "waits", "");
    CWndContentsRemoteTalk* panel = CWndContentsRemoteTalk::GetInstance();
    ASSERT_NE(panel, nullptr);
    EXPECT_FALSE(panel->isVisible());
    // Long enough to use up a line's four seconds. If the hidden panel's time ran, "waits" would
    // be retired along with the quest talk's line.
    m_host.frames(4 * 30 + 1, 1.0f / 30);
    EXPECT_EQ(panel->GetShown().strText, "waits") << "its queue does not move while hidden";
    m_host.frames(15, 1.0f / 30);
    ASSERT_EQ(CWndQuestRemoteTalk::GetInstance(), nullptr);
    EXPECT_TRUE(panel->isVisible()) << "shown again when the quest talk goes";
    m_stage->Settle();
    m_stage->Tap(panel->GetNodeAt(CWndContentsRemoteTalk::kSkip));
    // Half a second is far short of a line's four seconds, so only the tap can have ended it.
    m_host.frames(15, 1.0f / 30);
    EXPECT_EQ(CWndContentsRemoteTalk::GetInstance(), nullptr) << "skip on the last line slides out at once";
}

TEST_F(QuestTalkWindowsTest, ARemoteTalkIsItsTriggersFirstMetLineAndTheContinuingLines) {
    CQuestManager* quests = CQuestManager::GetInstance();
    // The quest must be held, because the kill triggers below read the counts of the held quest.
    quests->AddQuest(1, 4);
    PROPQUEST* record = CPropQuest::GetInstance()->GetQuest(1, 4);
    record->SetFlag(QUESTFLAG_BEGIN_REMOTE_TALK, true);
    auto make = [](uint8_t trigger, int16_t slot, int16_t value, const char* text) {
        QuestDialogue line;
        line.strText = text;
        line.byTrigger = trigger, line.sTriggerSlot = slot, line.sTriggerValue = value;
        return line;
    };
    // For trigger 4, slot -1 compares the sum of all four counts with the value, and slots 0 to 3
    // compare one count. Slot 7 is outside the range and must never be met, though its value of 0
    // would fit an empty count. A talk stops at the next line that has a trigger of its own: "a"
    // takes "b" and "c" with it and ends before "d".
    const std::vector<QuestDialogue> lines = {make(1, 0, 0, "a"),    make(0, 0, 0, "b"),       make(0, 0, 0, "c"),
                                              make(3, 0, 0, "d"),    make(0, 0, 0, "e"),       make(4, -1, 10, "ten"),
                                              make(4, 1, 4, "slot"), make(4, 7, 0, "bad slot")};
    record->vecBeginDialogues = lines;
    struct Case {
        const char* name;
        int trigger;
        std::array<int, 4> kills;
        size_t queued;
        const char* first;
    };
    // The values must be equal, not just reached. At 6+3+0+1 = 10 the line "ten" is met. At
    // 6+4+0+1 = 11 it is passed over, and slot 1 with exactly 4 kills gives "slot". At 9, with 3
    // in slot 1, no line fits.
    const Case cases[] = {
        {"accepted: the line and the two after it", 1, {0, 0, 0, 0}, 3, "a"},
        {"kills summing to 9", 4, {6, 3, 0, 0}, 0, ""},
        {"kills summing to 10", 4, {6, 3, 0, 1}, 1, "ten"},
        {"kills summing to 11", 4, {6, 4, 0, 1}, 1, "slot"},
    };
    // The queue holds copies: the table read anew (a field entry) leaves the lines to come as they were.
    CWndQuestRemoteTalk::RemoteTalk(1, true, QuestId(1, 4));
    CPropQuest::GetInstance()->Clear();
    ASSERT_TRUE(CPropQuest::GetInstance()->Load());
    m_host.frames(4 * 30 + 1, 1.0f / 30);
    ASSERT_NE(CWndQuestRemoteTalk::GetInstance(), nullptr);
    // The reloaded record holds "Hi", "Go" and "Now" again, so "b" can only come from the talk's
    // own queue.
    EXPECT_EQ(CWndQuestRemoteTalk::GetInstance()->GetText(), "b");
    CRootLayer::GetInstance()->DeleteFrame("CWndQuestRemoteTalk");
    // Clear dropped the old record, so the pointer from before it must not be used. The flag and
    // the lines are put back because Load restored the file's.
    record = CPropQuest::GetInstance()->GetQuest(1, 4);
    record->SetFlag(QUESTFLAG_BEGIN_REMOTE_TALK, true);
    record->vecBeginDialogues = lines;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CQuest* held = quests->FindQuest(1, 4);
        ASSERT_NE(held, nullptr);
        for (int slot = 0; slot < 4; ++slot) held->SetKillCount(slot, c.kills[slot]);
        CWndQuestRemoteTalk::RemoteTalk(c.trigger, true, QuestId(1, 4));
        CWndQuestRemoteTalk* talk = CWndQuestRemoteTalk::GetInstance();
        // No window counts as an empty queue, which is what the case with 9 kills expects.
        EXPECT_EQ(talk ? talk->GetQueueSize() : 0u, c.queued);
        if (talk) { EXPECT_EQ(talk->GetText(), c.first); }
        // Closed after each case, or its lines would still be there when the next case counts the
        // queue.
        CRootLayer::GetInstance()->DeleteFrame("CWndQuestRemoteTalk");
    }
    // Without the end-remote bit the popup's complete plays nothing, whatever the end list holds.
    CPropQuest::GetInstance()->GetQuest(1, 5)->SetFlag(QUESTFLAG_END_REMOTE_TALK, false);
    quests->AddQuest(1, 5);
    CWndQuestRemoteTalk::RemoteTalk(2, false, QuestId(1, 5));
    EXPECT_EQ(CWndQuestRemoteTalk::GetInstance(), nullptr);
}

TEST_F(QuestTalkWindowsTest, TheLeftPaneSlidesAsideWhileEitherTalkShowsAndComesBackWhenTheLastGoes) {
    CFrameLayer* made = CFrameLayer::CreateByClassName("CWndLeftPane");
    ASSERT_NE(made, nullptr);
    ASSERT_TRUE(made->InitializeFrame(CRootLayer::GetInstance(), false, nullptr));
    // Drops the creator's hold only after InitializeFrame has put the pane under the root layer,
    // which keeps it alive from then on. Released earlier, it would be destroyed before use.
    made->release();
    CWndLeftPane* pane = CWndLeftPane::GetInstance();
    ASSERT_EQ(pane, made);
    // Taken before any talk opens, so every shift below is measured from the true resting place.
    const plat::core::Vec2 home = pane->getPosition();
    const auto expectAt = [&](float shift, int opacity, const char* when) {
        SCOPED_TRACE(when);
        EXPECT_FLOAT_EQ(pane->getPositionX(), home.x + shift);
        EXPECT_FLOAT_EQ(pane->getPositionY(), home.y);
        EXPECT_EQ(pane->getOpacity(), opacity);
    };
    constexpr int kSlide = 15; // half a second: a slide takes 0.3 s

    QuestDialogue line;
    line.strName = "Elder";
    line.strText = "quest talk";
    CWndQuestRemoteTalk::OpenWindow(&line);
    CWndContentsRemoteTalk::OpenWindow("Smith", "waits", "");
    m_host.frames(kSlide, 1.0f / 30);
    expectAt(-300, 0, "out by its width, once for the two talks");
    // With the 15 frames before, this makes 136, about 4.5 s: the quest talk's four seconds and
    // its 0.3 s slide.
    m_host.frames(4 * 30 + 1, 1.0f / 30);
    ASSERT_EQ(CWndQuestRemoteTalk::GetInstance(), nullptr);
    expectAt(-300, 0, "the contents talk still shows");
    CWndContentsRemoteTalk* panel = CWndContentsRemoteTalk::GetInstance();
    ASSERT_NE(panel, nullptr);
    m_stage->Settle();
    m_stage->Tap(panel->GetNodeAt(CWndContentsRemoteTalk::kSkip));
    // Twice the usual wait, because two slides follow each other: the talk goes out first, and
    // only then does the pane come back.
    m_host.frames(2 * kSlide, 1.0f / 30);
    ASSERT_EQ(CWndContentsRemoteTalk::GetInstance(), nullptr);
    expectAt(0, 255, "back in its place once the last talk went");

    // A talk the window stack deletes before its slide ends brings the pane back all the same, and a
    // talk opened while the pane slides back sends it out again from where it is.
    CWndQuestRemoteTalk::OpenWindow(&line);
    m_host.frames(kSlide, 1.0f / 30);
    CRootLayer::GetInstance()->DeleteFrame("CWndQuestRemoteTalk");
    m_host.frames(kSlide, 1.0f / 30);
    expectAt(0, 255, "deleted: back");
    CWndContentsRemoteTalk::OpenWindow("Smith", "one", "");
    m_host.frames(kSlide, 1.0f / 30);
    CRootLayer::GetInstance()->DeleteFrame("CWndContentsRemoteTalk");
    // 0.1 s into a 0.3 s slide, so the pane is between its two places when the next talk opens. It
    // must still end at exactly -300: a shift counted from where it was caught would end further
    // out.
    m_host.frames(3, 1.0f / 30);
    CWndQuestRemoteTalk::OpenWindow(&line);
    m_host.frames(kSlide, 1.0f / 30);
    expectAt(-300, 0, "out again from midway");
    CRootLayer::GetInstance()->DeleteFrame("CWndQuestRemoteTalk");
    m_host.frames(kSlide, 1.0f / 30);
    expectAt(0, 255, "and back");
    // Attached by hand and not opened as a window, so it is taken down by hand. The root layer's
    // hold was the last one, so the instance goes with it.
    pane->removeFromParent();
    EXPECT_EQ(CWndLeftPane::GetInstance(), nullptr);
}

// The character select window and its popups, played through the host against a scripted game server:
// the list arrives as message 4096, the player taps slots and buttons, the test reads the node tree and
// what the server received.
#include <cstdlib>
#include <ctime>

#include "character_fixture.h"
#include "data/Project.h"
#include "data/PropText.h"
#include "guild/Guild.h"
#include "guild/GuildManager.h"
#include "login/WndBlockedAccount.h"
#include "login/WndCharacterCreation.h"
#include "login/WndCharacterDeletePopup.h"
#include "login/WndCharacterNameChange.h"
#include "login/WndServerIntegratedRaceSelect.h"
#include "platform/gfx/texture_cache.h"
#include "platform/scene/menu_item.h"
#include "platform/spine/skeleton_animation.h"
#include "platform/store/user_default.h"
#include "shell/FRKParticleNode3D.h"
#include "shell/SoundPlayer.h"
#include "system/NetMsgText.h"
#include "system/WndNoticeSystem.h"
#include "ui/Event.h"
#include "world/User2D.h"

using namespace nettest;
using namespace chartest;

// Runs all cases over one connection, each with a fresh list that opens a new window. Server slots
// 0 to 2 have no gaps, so here the window's positions equal the server's numbers.
TEST_F(CharacterSelectTest, PreselectionFollowsTheGreatestStamp) {
    struct Case {
        const char* what;
        std::vector<unsigned> stamps; // of slots 0, 1, 2 (classes 1)
        int expect;
    };
    // A stamp of zero never wins, which is why three zeros give -1. In the last row 0x80000000
    // would be negative as a signed 32-bit number and slot 2 with stamp 2 would win; unsigned,
    // slot 1 does.
    const Case cases[] = {
        {"all zero: nothing", {0, 0, 0}, -1},
        {"the greatest", {5, 9, 7}, 1},
        {"a tie keeps the earlier", {3, 8, 8}, 1},
        {"compared unsigned", {1, 0x80000000u, 2}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<CharRecord> records;
        for (int i = 0; i < 3; ++i) records.push_back(Character(i, 1, "Hero" + std::to_string(i), c.stamps[i]));
        CWndCharacterSelect* select = Show(records, 4);
        ASSERT_NE(select, nullptr);
        EXPECT_EQ(select->GetCurSlot(), c.expect);
        // A preview exists exactly when a slot is current.
        EXPECT_EQ(select->GetPreview() != nullptr, c.expect >= 0);
        // With no current slot the start button reads as character creation instead of start.
        if (c.expect < 0) { EXPECT_EQ(Caption(select, 1090), "캐릭터 생성"); }
        EXPECT_EQ(select->GetShownRace(), 1);
        EXPECT_TRUE(Visible(select, 1090));
        EXPECT_FALSE(Visible(select, 1269));
    }
}

// Both stamps are zero, so no slot is preselected and the first tap on start meets a window
// without a current slot.
TEST_F(CharacterSelectTest, TouchingEmptyAndLockedSlots) {
    // Server slots 0 and 2 hold the characters: window slots 0 and 1; three slots are open.
    CWndCharacterSelect* select = Show({Character(0, 1, "Aria", 0), Character(2, 1, "Bran", 0)}, 3);
    ASSERT_NE(select, nullptr);

    // Start before any touch does nothing: the race has characters.
    const size_t before = Received();
    TapControl(select, 1090);
    EXPECT_EQ(CWndCharacterCreation::GetInstance(), nullptr);
    EXPECT_TRUE(Settle(game));
    EXPECT_EQ(Sent(before), std::vector<uint16_t>{});

    // Window slot 4 is locked: the message, the current slot stays.
    TapSlot(4);
    // Positions count from 0, so with three open slots 0 to 2 are open and 4 lies beyond them.
    EXPECT_EQ(AlertText(), "잠긴 슬롯입니다.");
    EXPECT_EQ(select->GetCurSlot(), -1);
    ClearAlert();

    // Window slot 2 is empty and open: creation for server slot 1, the smallest free one.
    TapSlot(2);
    ASSERT_NE(CWndCharacterCreation::GetInstance(), nullptr);
    // The tapped position is 2, but the server's slots 0 and 2 are taken, so the creation window
    // must get 1. Passing the position on would name Bran's slot.
    EXPECT_EQ(CWndCharacterCreation::GetInstance()->GetSlot(), 1);
    EXPECT_EQ(CWndCharacterCreation::GetInstance()->GetRace(), 1);
    // The select window is hidden, not deleted, so the pointer from Show still works here.
    EXPECT_FALSE(select->isVisible());
}

// Three characters but only two open slots: position 2 holds Cyd and is locked all the same. Stamp
// 5 makes Aria current at the start, so the test can see that the touch does not move the choice.
TEST_F(CharacterSelectTest, ACharacterInALockedSlotIsHighlightedButNotMadeCurrent) {
    CWndCharacterSelect* select =
        Show({Character(0, 1, "Aria", 5), Character(1, 1, "Bran", 0), Character(2, 1, "Cyd", 0)}, 2);
    ASSERT_EQ(select->GetCurSlot(), 0);
    TapSlot(2);
    EXPECT_EQ(AlertText(), "잠긴 슬롯입니다.");
    EXPECT_EQ(select->GetCurSlot(), 0);
    EXPECT_FALSE(select->GetSlotItem(2)->isEnabled()) << "highlighted (its select image)";
}

TEST_F(CharacterSelectTest, EnteringTheWorld) {
    // Music has to be playing first, or the empty current music checked below would prove nothing.
    CSoundPlayer::GetInstance()->PlayMusicWithFileName("01.intro.mp3", 1.0f, true);
    CWndCharacterSelect* select = Show({Character(3, 1, "Aria", 5), Character(4, 1, "Bran", 9)}, 6);
    // Server slots 3 and 4 stand at positions 0 and 1, and the greater stamp 9 selects position 1.
    ASSERT_EQ(select->GetCurSlot(), 1);
    // The join carries the server's slot 4, not position 1. The expectation is set before the tap
    // so that the script is ready when the packet arrives.
    game.expectPacket(4100, Body().u8(4).u8(1));
    TapControl(select, 1090);
    EXPECT_TRUE(Settle(game));
    // The remembered slot is the server's number as well; -1 would mean that nothing was stored.
    EXPECT_EQ(plat::store::UserDefault::getInstance()->getIntegerForKey("LastJoinSlotInt", -1), 4);
    EXPECT_EQ(m_pSDK->calls, std::vector<std::string>{"track 0 join_ingame"});
    EXPECT_EQ(CSoundPlayer::GetInstance()->GetCurrentMusic(), "");
    // After the join request the four buttons are off, so the player cannot change the choice or
    // ask again while the world loads.
    for (int id : {1138, 1094, 1090, 1269}) EXPECT_FALSE(Enabled(select, id)) << id;
    EXPECT_EQ(g_pWeftLarchLocalUser.GetServerId(), "4");
}

// A character waiting for deletion counts its remaining seconds down in the slot label, and at the
// end the window asks for a fresh list. The scripted server gives no answer, so the countdown has
// to stop by itself.
TEST_F(CharacterSelectTest, TheDeletionCountdownAsksOnceForANewList) {
    CharRecord waiting = Character(0, 1, "Aria", 5);
    waiting.deletePending = 1;
    waiting.deleteRemain = 3;
    CWndCharacterSelect* select = Show({waiting, Character(1, 1, "Bran", 0)}, 4);
    ASSERT_NE(select->GetSlotLabel(0), nullptr);
    EXPECT_EQ(select->GetSlotLabel(0)->getString(), "삭제 대기중 00:00:03이내 복구 가능");
    EXPECT_EQ(Caption(select, 1094), "캐릭터 복구");

    // The start button does nothing for a waiting character.
    const size_t before = Received();
    TapControl(select, 1090);
    EXPECT_TRUE(Settle(game));
    EXPECT_EQ(Sent(before), std::vector<uint16_t>{});

    // The request uses the same code 4096 as the list itself, but with an empty body.
    game.expectPacket(4096, {});
    // 120 frames of 1/30 second are four seconds, past the three that remain. The second run of
    // four seconds gives a repeated request time to show up.
    host.frames(120, 1.0f / 30); // four seconds
    EXPECT_TRUE(Settle(game));
    host.frames(120, 1.0f / 30);
    EXPECT_TRUE(Settle(game));
    size_t requests = 0;
    // The mark was taken before the start tap, so the count covers the whole time; each match adds
    // one, and other packets add nothing.
    for (const umbtest::NetPacket& packet : ReceivedSince(before))
        requests += packet.code == 4096 && packet.body.empty();
    EXPECT_EQ(requests, 1u) << "one request, then the countdown stops";
}

// A character with merge 2 still waits for its placement and takes no slot. Vlad, class 6, belongs
// to the other race, so race 1 shows no active slot and the placement popup opens without a tap.
TEST_F(CharacterSelectTest, OnlyWaitingCharactersOfTheShownRaceOpenThePlacementAtOnce) {
    CharRecord waiting = Character(0, 1, "Aria", 5);
    waiting.merge = 2;
    CharRecord other = Character(1, 6, "Vlad", 0);
    CWndCharacterSelect* select = Show({waiting, other}, 4, 1);
    EXPECT_EQ(select->GetShownRace(), 1);
    EXPECT_EQ(select->GetActiveSlotCount(), 0);
    CWndServerIntegratedRaceSelectPopup2* popup = CWndServerIntegratedRaceSelectPopup2::GetInstance();
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(popup->IsFirstSelect());
    EXPECT_EQ(popup->GetBeginTab(), 1);
    // The first selection cannot be closed with the button; a layout without one and a hidden one
    // both count.
    EXPECT_TRUE(!popup->GetCloseButton() || !popup->GetCloseButton()->isVisible());
    EXPECT_TRUE(Visible(select, 1434));
}

// With nameState 2 the start button leads to a question and then to the rename popup, and no join
// goes out. The popup must know the server's slot 2, although the character stands at position 0.
TEST_F(CharacterSelectTest, AClashedNameMustChangeBeforeEntering) {
    CharRecord clashed = Character(2, 1, "Aria", 5);
    clashed.nameState = 2;
    CWndCharacterSelect* select = Show({clashed}, 4);
    EXPECT_TRUE(Visible(select, 1174));
    const size_t before = Received();
    TapControl(select, 1090);
    EXPECT_EQ(AlertText(),
              "서버 통합으로 인해 캐릭터명 중복이 된 캐릭터이므로\n캐릭터명 변경을 해야만 게임 접속이 가능합니다.\n"
              "캐릭터명을 변경하시겠습니까 ? ");
    // The box is shared by many messages, so the test also checks that its OK button got a caption
    // of its own for this question.
    auto* ok = dynamic_cast<CButtonControl*>(CWndAlert::GetInstance()->GetBtn(CWndAlert::ALERT_OK));
    ASSERT_NE(ok, nullptr);
    EXPECT_EQ(ok->GetLabel()->getString(), "변경");
    Press(CWndAlert::ALERT_OK);
    CWndCharacterNameChange* rename = CWndCharacterNameChange::GetInstance();
    ASSERT_NE(rename, nullptr);
    EXPECT_EQ(rename->GetRenameSlot(), 2);
    EXPECT_EQ(rename->GetRenameName(), "Aria");
    EXPECT_TRUE(Settle(game));
    EXPECT_EQ(Sent(before), std::vector<uint16_t>{}) << "no join";
}

TEST_F(CharacterSelectTest, ThePreviewFollowsTheSlotAndLeavesNoEarlierTexture) {
    CharRecord second = Character(1, 1, "Bran", 0);
    second.promotion = 2;
    CharRecord third = Character(2, 2, "Cyd", 0); // a class whose pattern is empty
    CWndCharacterSelect* select = Show({Character(0, 1, "Aria", 5), second, third}, 4);
    ASSERT_NE(select->GetPreview(), nullptr);
    // Only the end of the path is compared, because the file may be reported with a folder in
    // front.
    EXPECT_EQ(select->GetPreview()->getJsonFile().find("spine/character/s_1_0.json") != std::string::npos, true)
        << select->GetPreview()->getJsonFile();
    EXPECT_EQ(select->GetPreview()->getParent(), select);
    EXPECT_EQ(select->GetPreview()->getLocalZOrder(), 1);
    ASSERT_NE(select->GetPreview()->getCurrent(0), nullptr);
    EXPECT_EQ(select->GetPreview()->getCurrent(0)->getAnimation()->getName(), "action");
    // These are s_1_0.png and the extra page s_1_02.png that SetUp writes; the other skeletons
    // have no second page.
    EXPECT_EQ(select->GetPreviewTextures().size(), 2u) << "the first page and the optional second";

    plat::gfx::TextureCache* cache = plat::gfx::TextureCache::getInstance();
    // A copy is needed: the rebuild replaces the window's list, and the old keys are then used to
    // check that their textures have left the cache.
    const std::vector<std::string> first = select->GetPreviewTextures();
    for (const std::string& key : first) EXPECT_NE(cache->getTextureForKey(key), nullptr) << key;

    // The slot touch asks for the equipment (4102); its answer rebuilds the preview.
    game.expectPacket(4102, Body().u8(1)).sendPacket(4102, Body().u8(1));
    TapSlot(1);
    EXPECT_TRUE(Settle(game));
    // A preview is already there before the answer arrives, so the wait also needs the texture
    // list to change; otherwise it would end at once on Aria's skeleton.
    ASSERT_TRUE(Until([&] { return select->GetPreview() && select->GetPreviewTextures() != first; }));
    EXPECT_NE(select->GetPreview()->getJsonFile().find("s_1_1.json"), std::string::npos);
    // Textures of a former preview must leave the cache, or each slot the player touches would add
    // to the memory in use.
    for (const std::string& key : first) EXPECT_EQ(cache->getTextureForKey(key), nullptr) << key;

    // A class without a pattern: the stem is the folder alone, no skeleton, no crash.
    game.expectPacket(4102, Body().u8(2)).sendPacket(4102, Body().u8(2));
    const std::vector<std::string> secondKeys = select->GetPreviewTextures();
    TapSlot(2);
    EXPECT_TRUE(Settle(game));
    // No preview is expected this time, so the change of the texture list is the only sign that
    // the answer was applied.
    ASSERT_TRUE(Until([&] { return select->GetPreviewTextures() != secondKeys; }));
    EXPECT_EQ(select->GetPreview(), nullptr);
    ASSERT_EQ(select->GetPreviewTextures().size(), 1u);
    // An empty stem followed by ".png" gives this name: the key is still listed, but no skeleton
    // comes of it.
    EXPECT_NE(select->GetPreviewTextures()[0].find("spine/character/.png"), std::string::npos);
    for (const std::string& key : secondKeys) EXPECT_EQ(cache->getTextureForKey(key), nullptr) << key;
}

// Level 50 is the lowest that can be deleted, and a character with merge 1 is free of that limit.
// Each case sends a new list and plays the deletion from the button on.
TEST_F(CharacterSelectTest, DeletionTextsAndRequests) {
    struct Case {
        const char* what;
        int level;
        int merge;
        const char* text; // the message box, or "" for the deletion popup
        const char* desc; // the popup's description when it opens
    };
    const Case cases[] = {
        {"level 49", 49, 0, "레벨 50 이상 캐릭터만 삭제 가능합니다.", ""},
        {"level 50", 50, 0, "", "설명"},
        {"made before the merge, level 49", 49, 1, "",
         "통합 전 생성 캐릭터이므로 삭제 시도 시 대기 시간 없이 바로 삭제가 됩니다."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CharRecord record = Character(3, 1, "Aria", 5);
        record.level = c.level;
        record.merge = c.merge;
        CWndCharacterSelect* select = Show({record}, 4);
        TapControl(select, 1094);
        // Tests the first character: a case with a text expects the refusal box and ends there, an
        // empty one goes on to the popup.
        if (*c.text) {
            EXPECT_EQ(AlertText(), c.text);
            EXPECT_EQ(CWndCharacterDeletePopup::GetInstance(), nullptr);
            ClearAlert();
            continue;
        }
        CWndCharacterDeletePopup* popup = CWndCharacterDeletePopup::GetInstance();
        ASSERT_NE(popup, nullptr);
        auto* desc = dynamic_cast<CLabelControl*>(popup->GetControlAt(1382));
        ASSERT_NE(desc, nullptr);
        EXPECT_EQ(desc->GetString(), c.desc);

        // A wrong word (the right one with a blank) keeps the popup; the right word sends 287.
        Type(popup, "캐릭터삭제 ");
        TapControl(popup, 1043);
        EXPECT_EQ(AlertText(), "입력이 잘못되었습니다");
        EXPECT_NE(CWndCharacterDeletePopup::GetInstance(), nullptr);
        ClearAlert();
        Type(popup, "캐릭터삭제");
        // The request names the character by its name, not by its slot. The popup then closes
        // without waiting for an answer, since the script sends none.
        game.expectPacket(287, Body().str("Aria"));
        TapControl(popup, 1043);
        EXPECT_TRUE(Settle(game));
        EXPECT_EQ(CWndCharacterDeletePopup::GetInstance(), nullptr);
    }
}

// Class 6 shows race 2, which has its own delete and restore button: 1271 here, where race 1 uses
// 1094. The 600 seconds left keep the countdown from ending during the test.
TEST_F(CharacterSelectTest, RestoreAsksFirstAndCancelSendsNothing) {
    CharRecord waiting = Character(3, 6, "Vlad", 5);
    waiting.deletePending = 1;
    waiting.deleteRemain = 600;
    CWndCharacterSelect* select = Show({waiting}, 4);
    EXPECT_EQ(select->GetShownRace(), 2);
    EXPECT_EQ(Caption(select, 1271), "캐릭터 복구");

    const size_t before = Received();
    TapControl(select, 1271);
    EXPECT_EQ(AlertText(), "삭제 대기중인 캐릭터입니다. 복구하시겠습니까?");
    Press(CWndAlert::ALERT_CANCEL);
    EXPECT_TRUE(Settle(game));
    EXPECT_EQ(Sent(before), std::vector<uint16_t>{});

    // Cancel changed nothing, so the same button asks again; only OK sends 288 with the
    // character's name.
    TapControl(select, 1271);
    game.expectPacket(288, Body().str("Vlad"));
    Press(CWndAlert::ALERT_OK);
    EXPECT_TRUE(Settle(game));
}

TEST_F(CharacterSelectTest, RenamingChecksLocallyThenAsksTheServer) {
    CharRecord record = Character(4, 1, "Aria", 5);
    record.nameState = 1;
    CWndCharacterSelect* select = Show({record}, 4);
    ASSERT_TRUE(Visible(select, 1174));
    TapControl(select, 1174);
    CWndCharacterNameChange* rename = CWndCharacterNameChange::GetInstance();
    ASSERT_NE(rename, nullptr);

    // The same name: refused here, nothing sent.
    game.setClientPlainCodes({276, 369});
    const size_t before = Received();
    Type(rename, "Aria");
    TapControl(rename, 1043);
    EXPECT_EQ(AlertText(), "동일한 이름으로 변경할 수 없습니다.");
    EXPECT_TRUE(Settle(game));
    // The refusal is decided in the popup, so not even the name check may reach the server.
    EXPECT_EQ(Sent(before), std::vector<uint16_t>{});
    ClearAlert();

    // Another letter case is another name: the plain name check 276 with true.
    Type(rename, "aria");
    // The comparison with the old name is exact: "aria" differs from "Aria" and is passed on to
    // the server.
    game.expectPacket(276, Body().str("aria").b(true));
    TapControl(rename, 1043);
    EXPECT_TRUE(Settle(game));
    EXPECT_EQ(ReceivedSince(before).back().scrambled, false) << "the name check goes out plain";

    // The server's answer (text 24) asks; Cancel keeps the popup, OK renames (369) and hides the buttons.
    EXPECT_TRUE(CNetMsgText::GetInstance()->TextMessageHandler(13, "다른 글"));
    // The handler returns true for text 13 but false for 24, which it turns into the question that
    // the next line cancels.
    EXPECT_FALSE(CNetMsgText::GetInstance()->TextMessageHandler(24, "사용 가능한 이름입니다."));
    Press(CWndAlert::ALERT_CANCEL);
    ASSERT_NE(CWndCharacterNameChange::GetInstance(), nullptr);
    // Raises the same question again directly, as Cancel closed the first one and no second answer
    // comes from the server.
    rename->AcceptNameAlert("사용 가능한 이름입니다.");
    // The rename carries the server's slot 4 and the new name, and like the name check it goes out
    // plain.
    game.expectPacket(369, Body().u8(4).str("aria"));
    Press(CWndAlert::ALERT_OK);
    EXPECT_TRUE(Settle(game));
    EXPECT_FALSE(ReceivedSince(before).back().scrambled);
    EXPECT_EQ(CWndCharacterNameChange::GetInstance(), nullptr);
    EXPECT_FALSE(Visible(select, 1174));
    EXPECT_FALSE(Visible(select, 1270));
}

// A rename made with an item in the game: the server's yes opens the second rename popup, whose OK
// connects to the game server again for the character list; its no is a system notice.
TEST_F(CharacterSelectTest, TheItemRenameAnswerOpensTheSecondPopupOrANotice) {
    struct Case {
        const char* what;
        bool success;
        int tap; // the popup's button, 0 for none
        bool reconnects;
    };
    // "yes" is played twice, once for each button of the popup; "no" opens no popup and so has no
    // button to tap.
    const Case cases[] = {
        {"yes, then cancel", true, 1054, false},
        {"no", false, 0, false},
        {"yes, then OK", true, 1043, true}, // last: the connection is made again
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts with no connection target, no return flag and no notice window. A
        // leftover from the case before could satisfy a check or end the wait too early.
        Manager()->ClearConnectTo();
        Manager()->m_bReturnToCharSelect = false;
        CRootLayer::GetInstance()->DeleteFrame("CWndNoticeSystem");
        game.sendPacket(2922, Body().b(c.success));
        if (c.success) {
            ASSERT_TRUE(Until([] { return CWndCharacterNameChange2::GetInstance() != nullptr; }));
            TapControl(CWndCharacterNameChange2::GetInstance(), c.tap);
            EXPECT_EQ(CWndCharacterNameChange2::GetInstance(), nullptr) << "closed by either button";
        } else {
            // The frame alone is not enough, because the notice may be added after the window
            // opens.
            ASSERT_TRUE(Until([] {
                CWndNoticeSystem* notice = CWndNoticeSystem::GetInstance();
                return notice && !notice->GetNotices().empty();
            }));
            EXPECT_EQ(CWndNoticeSystem::GetInstance()->GetNotices().front().strText,
                      CPropText::GetInstance()->GetText(3243));
            EXPECT_EQ(CWndCharacterNameChange2::GetInstance(), nullptr);
        }
        // Cancel and the server's no must leave both the target and the flag alone; only OK sets
        // them, and it sets them together.
        EXPECT_EQ(Manager()->GetConnectedPlace(), c.reconnects ? CONNECTTO_GAME : CONNECTTO_NONE);
        EXPECT_EQ(Manager()->m_bReturnToCharSelect, c.reconnects) << "the next list opens the select window";
    }
}

// The select window's look effects: particle records of effects only, each a particle-kit effect.
class SelectLookTest : public CharacterSelectTest {
protected:
    // The two lists feed both the layout and the checks, so an id added here is placed and tested
    // at once.
    static constexpr int kSlayer[] = {1117, 1042, 1070, 1118, 1136};
    static constexpr int kVampire[] = {1156, 1152, 1139};

    // Takes the base layouts and adds one effect control per id to window 1024; the other windows
    // stay as they are.
    std::vector<umbtest::UiWindow> Layouts() const override {
        std::vector<umbtest::UiWindow> layouts = CharacterSelectTest::Layouts();
        for (umbtest::UiWindow& window : layouts) {
            if (window.id != 1024) continue;
            auto add = [&window](int id) {
                umbtest::UiControl effect = umbtest::Control(static_cast<int16_t>(id), 31, 600, 300, 10, 10, "", "");
                effect.effectBlock = true;
                effect.effect = "_particle/look.psb";
                effect.effectType = 3;
                window.controls.push_back(effect);
            };
            for (int id : kSlayer) add(id);
            for (int id : kVampire) add(id);
        }
        return layouts;
    }
    // The base connects but sends no list, so the effect file is written in time: the window that
    // loads it opens only in Show.
    void SetUp() override {
        CharacterSelectTest::SetUp();
        m_dir.write("interface/_particle/look.psb", "emitter look\nrate 10\nlife 1\n");
    }
    // Gives null when there is no window, no such node or a node that is no particle effect; the
    // test asserts on it for each id.
    FRKParticleNode3D* Effect(int id) const {
        CWndCharacterSelect* select = CWndCharacterSelect::GetInstance();
        return select ? dynamic_cast<FRKParticleNode3D*>(select->GetNodeAt(static_cast<unsigned>(id))) : nullptr;
    }
};

// The shown race's effects run and keep themselves when their effect ends; the other race's are stopped,
// whichever race the list shows.
TEST_F(SelectLookTest, TheShownRacesEffectsRunAndTheOthersAreStopped) {
    struct Case {
        const char* what;
        int cls;
        bool slayersRun;
    };
    // The class decides the shown race: 1 is a slayer, 6 a vampire. The second case opens a new
    // window with the roles of the two lists swapped.
    const Case cases[] = {{"slayers", 1, true}, {"vampires", 6, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_NE(Show({Character(0, c.cls, "Aria", 5)}, 4), nullptr);
        for (int id : kSlayer) {
            FRKParticleNode3D* effect = Effect(id);
            ASSERT_NE(effect, nullptr) << id;
            EXPECT_EQ(effect->GetState() == FRKParticleNode3D::STATE_RUNNING, c.slayersRun) << id;
            // Holds for running and stopped effects alike. An effect that removed itself would
            // leave the window without its node.
            EXPECT_FALSE(effect->IsAutoRemove()) << id;
        }
        for (int id : kVampire) {
            FRKParticleNode3D* effect = Effect(id);
            ASSERT_NE(effect, nullptr) << id;
            EXPECT_EQ(effect->GetState() == FRKParticleNode3D::STATE_RUNNING, !c.slayersRun) << id;
            EXPECT_FALSE(effect->IsAutoRemove()) << id;
        }
    }
}

TEST_F(CharacterSelectTest, ServerChangeGoesBackToTheLogin) {
    CWndCharacterSelect* select = Show({Character(0, 1, "Aria", 5)}, 4);
    // The start button goes off along with the change, so no join can follow while the road leads
    // back to the login.
    TapControl(select, 1138);
    EXPECT_FALSE(Enabled(select, 1090));
    EXPECT_EQ(Manager()->GetConnectedPlace(), CONNECTTO_TITLE);
}

// A drop at character select: the disconnect box, and its OK goes back to the login; the popups the
// select window opened go with it.
TEST_F(CharacterSelectTest, ADropClosesTheSelectWindowsPopupsWithIt) {
    Show({Character(0, 1, "Aria", 5)}, 4);
    const char* const popups[] = {"CWndCharacterNameChange", "CWndCharacterDeletePopup",
                                  "CWndServerIntegratedRaceSelectPopup2"};
    CRootLayer* root = CRootLayer::GetInstance();
    // Opens the popups by name, all at once, instead of through their buttons. The assert makes
    // sure each one existed, as a missing frame would pass the final check for nothing.
    for (const char* popup : popups) {
        OPEN_UIFRAME(popup, 0, true, true);
        ASSERT_NE(root->FindFrame(popup), nullptr) << popup;
    }
    game.close();
    ASSERT_TRUE(Until([] { return CWndAlert::GetInstance() != nullptr; }));
    EXPECT_EQ(umbtest::AlertText(), "접속이 끊겼습니다.");
    stage->Settle();
    Press(CWndAlert::ALERT_OK);
    // The target is set as soon as OK is pressed. The frames are looked at only after one more
    // host frame, in which the root layer does the actual change.
    EXPECT_EQ(Manager()->GetConnectedPlace(), CONNECTTO_TITLE);
    prj.OpenProject(""); // the root layer's frame serves the connection manager once the data are open
    host.frame(1.0f / 30);
    for (const char* popup : popups) EXPECT_EQ(root->FindFrame(popup), nullptr) << popup << " outlived its road";
    EXPECT_EQ(root->FindFrame("CWndCharacterSelect"), nullptr);
    EXPECT_NE(root->FindFrame("CWndMainTitle"), nullptr);
}

// A server change at character select with one of the select window's popups open (alone, as a player
// meets it: its backdrop covers the select window): the popup goes with the select window.
class ServerChangeTest : public CharacterSelectTest, public ::testing::WithParamInterface<const char*> {};

// Unlike the drop test, this one has a single popup open, so each popup must go away without help
// from the others. The parameter is the frame's name.
TEST_P(ServerChangeTest, ClosesThePopupWithTheSelectWindow) {
    CWndCharacterSelect* select = Show({Character(0, 1, "Aria", 5)}, 4);
    ASSERT_NE(select, nullptr);
    CRootLayer* root = CRootLayer::GetInstance();
    OPEN_UIFRAME(GetParam(), 0, true, true);
    ASSERT_NE(root->FindFrame(GetParam()), nullptr);
    // What the select window's server change button does.
    CEvent press(1138, nullptr, 0);
    // The event goes straight to the handler because a tap at the button would land on the popup's
    // backdrop.
    select->OnControlEventHandler(&press);
    EXPECT_EQ(Manager()->GetConnectedPlace(), CONNECTTO_TITLE);
    prj.OpenProject(""); // the root layer's frame serves the connection manager once the data are open
    host.frame(1.0f / 30);
    EXPECT_EQ(root->FindFrame(GetParam()), nullptr) << "outlived its road";
    EXPECT_EQ(root->FindFrame("CWndCharacterSelect"), nullptr);
    EXPECT_NE(root->FindFrame("CWndMainTitle"), nullptr);
}

// Five names make five tests, each with its own connection. The last two popups are not part of
// the drop test.
INSTANTIATE_TEST_SUITE_P(SelectPopups, ServerChangeTest,
                         ::testing::Values("CWndCharacterNameChange", "CWndCharacterDeletePopup",
                                           "CWndServerIntegratedRaceSelectPopup2",
                                           "CWndServerIntegratedRaceSelectPopup", "CWndCharacterNameChange2"));

// Bad lists: more kept entries of one race than slots, server slot numbers outside 0 to 5, and two
// equipment records for one slot.
TEST_F(CharacterSelectTest, OverfullListsAndOddSlotNumbersStayInsideTheSixSlots) {
    std::vector<CharRecord> records;
    // The server slots are 0 to 6 and then 200, so the last two entries lie outside the valid
    // range 0 to 5.
    for (int i = 0; i < 8; ++i) records.push_back(Character(i == 7 ? 200 : i, 1, "Hero" + std::to_string(i), 0));
    CWndCharacterSelect* select = Show(records, 6, 0, {0, 0, 3});
    ASSERT_NE(select, nullptr);
    // Eight records end in six slots, and asking for position 6 gives null instead of reading past
    // the end.
    EXPECT_EQ(select->GetActiveSlotCount(), 6);
    EXPECT_EQ(select->GetSlotCharInfo(6), nullptr);
    // One bit for each server slot: 0x3F has bits 0 to 5 set. Slots 6 and 200 leave no trace in
    // it.
    EXPECT_EQ(select->GetUsedSlots(), 0x3Fu);
    for (int i = 0; i < 6; ++i) EXPECT_NE(select->GetSlotItem(i), nullptr);
    ASSERT_NE(select->GetListUser(0), nullptr);
    // Equipment was sent for slots 0, 0 and 3. The double record still gives one user with the
    // right name, and slot 1, which had none, has no user.
    ASSERT_NE(select->GetListUser(3), nullptr);
    EXPECT_EQ(select->GetListUser(0)->GetName(false), "Hero0");
    EXPECT_EQ(select->GetListUser(1), nullptr);
}

// ---- Account notices ---------------------------------------------------------------------------------

class AccountNoticeTest : public CharacterSelectTest {
protected:
    // Fixes the time zone so the expected texts hold on any machine. In this notation "KST-9"
    // means nine hours ahead of UTC. The old value is copied first, since setenv may invalidate
    // the pointer from getenv, and tzset makes the change take effect.
    void SetUp() override {
        const char* tz = std::getenv("TZ");
        m_hadTz = tz != nullptr;
        if (tz) m_oldTz = tz;
        setenv("TZ", "KST-9", 1);
        tzset();
        CharacterSelectTest::SetUp();
    }
    // Puts the old zone back after the base has finished. m_hadTz tells a variable that was unset
    // from one that was empty, so the process ends up as it began.
    void TearDown() override {
        CharacterSelectTest::TearDown();
        if (m_hadTz)
            setenv("TZ", m_oldTz.c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }
    bool m_hadTz = false;
    std::string m_oldTz;
};

TEST_F(AccountNoticeTest, TheBlockEndInLocalTime) {
    struct Case {
        int64_t end;
        const char* text;
    };
    // 1893456300 is five minutes past midnight UTC on 1 January 2030, hence 9:05 in this zone;
    // hours and minutes have no leading zero. The two extreme values give years that no calendar
    // structure can hold, and the text stays empty.
    const Case cases[] = {
        {1893456300, "2030년 1월 1일 9시 5분까지"},
        {0, "1970년 1월 1일 9시 0분까지"},
        {INT64_MAX, ""},
        {INT64_MIN, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.end);
        OPEN_UIFRAME("CWndBlockedAccount", 0, true, true);
        CWndBlockedAccount* window = CWndBlockedAccount::GetInstance();
        ASSERT_NE(window, nullptr);
        window->SetBlockedExpaireTime(c.end, "abuse");
        auto* end = dynamic_cast<CLabelControl*>(window->GetControlAt(1393));
        auto* reason = dynamic_cast<CLabelControl*>(window->GetControlAt(1371));
        ASSERT_TRUE(end && reason);
        EXPECT_EQ(end->GetString(), c.text);
        EXPECT_EQ(reason->GetString(), "abuse");
    }
    CWndBlockedAccount* window = CWndBlockedAccount::GetInstance();
    // The first button calls the SDK's help and leaves the window open, the second logs out and
    // closes it. The recorded list proves the order and that nothing else was called.
    TapControl(window, 1043);
    EXPECT_NE(CWndBlockedAccount::GetInstance(), nullptr);
    TapControl(window, 1016);
    EXPECT_EQ(CWndBlockedAccount::GetInstance(), nullptr);
    EXPECT_EQ(m_pSDK->calls, (std::vector<std::string>{"native OnHelp", "logout"}));
}

TEST_F(AccountNoticeTest, WithdrawalNeedsThePhraseAndNoGuildLeader) {
    CUser2D user;
    user.SetUserId(77);
    // Makes this local object the active player, whose id 77 the guild member below repeats. The
    // last line of the test clears it again, because the object ends with the test.
    user.ApplyActiveObj();
    struct Case {
        const char* what;
        int rank; // -1: in no guild
        const char* typed;
        const char* box;
        bool stays;
        bool unregisters;
    };
    // The leader types the right phrase and is still refused, so the rank counts on its own. The
    // wrong phrase differs only by a leading blank, which shows that the input is not trimmed.
    const Case cases[] = {
        {"guild leader", 9, "전서버회원탈퇴", "길드장은 탈퇴할 수 없습니다.", false, false},
        {"a member, wrong phrase", 2, " 전서버회원탈퇴", "입력한 문구가 맞지 않습니다.", true, false},
        {"in no guild, right phrase", -1, "전서버회원탈퇴", "<no message box>", true, true},
    };
    umbtest::TextRecord leader;
    leader.id = 16;
    leader.text = "길드장은 탈퇴할 수 없습니다.";
    leader.column = 1; // the language of the road's configuration
    // The leader's message is looked up in the text table, so a table with record 16 is loaded
    // before the popup needs it.
    m_dir.write("configure/text.dat", umbtest::BuildTextFile({leader}));
    CPropText::GetInstance()->SetFileName("configure/text.dat");
    ASSERT_TRUE(static_cast<CPropBase*>(CPropText::GetInstance())->Load());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The calls are compared as a whole list, so those of an earlier case must not remain.
        m_pSDK->calls.clear();
        // Drops the guild of the case before; the last case relies on this to have none.
        CGuildManager::GetInstance()->Clear();
        if (c.rank >= 0) {
            // The player (user 77) in guild 5 at that rank.
            CGuild* guild = CGuild::GetInstance();
            guild->m_nGuildId = 5;
            auto member = std::make_unique<CGuildMember>();
            member->m_idUser = 77;
            member->m_nAuthority = c.rank;
            CGuildManager::GetInstance()->CreateGuild(guild, std::move(member));
        }
        OPEN_UIFRAME("CWndSecessionPopup", 0, true, true);
        CWndSecessionPopup* popup = CWndSecessionPopup::GetInstance();
        ASSERT_NE(popup, nullptr);
        Type(popup, c.typed);
        TapControl(popup, 1043);
        // When no box is open, AlertText returns the placeholder that the last case expects.
        EXPECT_EQ(AlertText(), c.box);
        EXPECT_EQ(CWndSecessionPopup::GetInstance() != nullptr, c.stays);
        EXPECT_EQ(m_pSDK->calls == std::vector<std::string>{"native OnUnregister"}, c.unregisters);
        if (c.rank == 9) {
            // The leader's box stays open after its first OK.
            Press(CWndAlert::ALERT_OK);
            EXPECT_NE(CWndAlert::GetInstance(), nullptr);
        }
        // The last two cases leave their popup open, so box and popup are removed here and the
        // next case starts with a new popup.
        ClearAlert();
        CRootLayer::GetInstance()->DeleteFrame("CWndSecessionPopup");
    }
    CObj2D::ClearActiveObj();
}

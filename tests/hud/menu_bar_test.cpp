// The HUD menu bar: its buttons in their places, the field-boss and punitive-force countdowns by the
// game's calendar, the notice button's count and blink, the once-a-second update, the PvP toggle and
// the refusals and questions of its buttons.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "core/LocalTime.h"
#include "core/ServerClock.h"
#include "hud/hud_fixture.h"
#include "menus/WndMainMenu.h"
#include "menus/WndSubMenu.h"
#include "platform/core/clock.h"
#include "platform/media/audio_engine.h"
#include "platform/scene/menu_item.h"
#include "shell/Resolution.h"
#include "shell/SystemNotice.h"
#include "support/Calendar.h"
#include "support/NoticeHook.h"
#include "ui/ButtonControl.h"
#include "ui/Event.h"
#include "ui/Label.h"
#include "world/User2D.h"
#include "world/World.h"
#include "world/Zone2D.h"
#include "world/ZoneLayer2D.h"

namespace {

// The feature floors' answers as a test sets them.
struct FakeContents : IMenuBarContents {
    // A test changes this between updates; it is the one answer here that can vary.
    bool entry = false;
    std::vector<Request> sent;
    bool IsPunitiveForceEntry() override { return entry; }
    bool IsEventPopupShown() override { return false; }
    bool IsBibleWarStart() override { return false; }
    bool HasTransformRedraw() override { return false; }
    void UpdateTransformRedrawExpiry() override {}
    void UpdateCommunity(float) override {}
    // Keeps the request in order and reports success, so a test can check both that a button asked
    // and that a refused one did not.
    bool Send(Request request) override {
        sent.push_back(request);
        return true;
    }
};

// The tests drive one menu bar by hand: they set the calendar, the zone or the player, call the
// bar's update or click method, and read the buttons back. What the bar asks of other features
// goes to m_contents. The bar's instance, contents and update clock are static, so SetUp replaces
// or resets them and TearDown undoes that.
class MenuBar : public HudUiTest {
protected:
    void SetUp() override {
        HudUiTest::SetUp();
        // The contents in use are saved and replaced before the bar is created, so the bar has the
        // fake from its first question on.
        m_pSaved = CWndSubMenu::GetContents();
        CWndSubMenu::SetContents(&m_contents);
        // The time gathered towards the next update is shared by all bars. A rest from an earlier
        // test would make the first update here come early.
        CWndSubMenu::ResetUpdateClock();
        m_player.SetId(0x7000);
        // Level 15 is the lowest at which the PvP toggle works.
        m_player.SetLevel(15);
        m_player.ApplyActiveObj();
        m_pBar = CWndSubMenu::create();
        ASSERT_NE(m_pBar, nullptr);
        scene->addChild(m_pBar);
    }
    void TearDown() override {
        // The pointer is null when SetUp failed before the bar was made, and TearDown runs even
        // then.
        if (m_pBar) m_pBar->removeFromParentAndCleanup(true);
        CWndSubMenu::ClearInstance();
        // The fake contents, the zone and the player are members of this fixture and end after
        // TearDown, so the static pointers to them are replaced or cleared first.
        CWndSubMenu::SetContents(m_pSaved);
        CWorld::GetInstance()->SetActZone(nullptr);
        CObj2D::ClearActiveObj();
        HudUiTest::TearDown();
    }
    CButtonControl* Button(int id) const { return m_pBar->GetButton(id); }
    // A missing button counts as hidden, so a false answer does not prove that the button exists.
    bool Shown(int id) const { return Button(id) && Button(id)->isVisible(); }
    plat::scene::Node* Normal(int id) const { return Button(id)->GetMenuItem()->getNormalImage(); }
    // One zone object serves all types. Calling this again changes the zone that is already
    // active, and the bar notices at its next update or click.
    void EnterZoneOfType(int type) {
        m_zone.SetInstanceType(type);
        CWorld::GetInstance()->SetActZone(&m_zone);
    }

    // Where the button's picture stands: its node reaches 4 left of and 16 below it (its touch area).
    plat::core::Vec2 Picture(int id) const { return Button(id)->getPosition() + plat::core::Vec2(4, 16); }

    FakeContents m_contents;
    IMenuBarContents* m_pSaved = nullptr;
    CUser2D m_player;
    CZone2D m_zone;
    CWndSubMenu* m_pBar = nullptr;
};

} // namespace

TEST_F(MenuBar, TheTopRowStandsLeftOfTheCornerAndOnlyItsMainButtonsAndTheNoticeShow) {
    const plat::core::Vec2 rt = g_hudResolution.GetRightTop();
    // The row's y is cut to a whole number, while the settings and leave buttons use rt.y - 94 as
    // it is. The two differ when the corner has a fraction, so the table below keeps them apart.
    const float x0 = rt.x - 64, y = static_cast<float>(static_cast<int>(rt.y - 94));
    EXPECT_EQ(CWndSubMenuInstance, m_pBar);
    EXPECT_EQ(m_pBar->GetFrameId(), 12);
    struct Place {
        int id;
        float x, y;
        bool shown;
    };
    // Buttons in a row stand 65 apart and the second row lies 80 lower. Some places are shared,
    // such as x0 - 130 by the field boss and its result, and x0 - 65 by the punitive force and the
    // bible war, so moving one of a pair would part them.
    const Place places[] = {
        {CWndSubMenu::ID_MAIL, x0, y, true},
        {CWndSubMenu::ID_SHOP, x0 - 65, y, true},
        {CWndSubMenu::ID_INVENTORY, x0 - 130, y, true},
        {CWndSubMenu::ID_MAIN_MENU, x0 - 195, y, true},
        {CWndSubMenu::ID_NOTICE, x0 - 260, y, true},
        {CWndSubMenu::ID_SETTINGS, x0, rt.y - 94 + 16, false},
        {CWndSubMenu::ID_EVENT_POPUP, x0 - 195, y - 80, false},
        {CWndSubMenu::ID_FIELD_BOSS, x0 - 130, y - 80, false},
        {CWndSubMenu::ID_FIELD_BOSS_RESULT, x0 - 130, y - 80, false},
        {CWndSubMenu::ID_PUNITIVE_FORCE, x0 - 65, y - 80, false},
        {CWndSubMenu::ID_BIBLE_WAR, x0 - 65, y - 80, true},
        {CWndSubMenu::ID_EXIT_PHASING, x0, rt.y - 94 - 80, false},
        {CWndSubMenu::ID_EXIT_ZONE, x0, rt.y - 94 - 80, false},
        {CWndSubMenu::ID_TRANSFORM_REDRAW, x0 - 260, y - 80, false},
    };
    for (const Place& p : places) {
        SCOPED_TRACE(p.id);
        ASSERT_NE(Button(p.id), nullptr);
        EXPECT_FLOAT_EQ(Picture(p.id).x, p.x);
        EXPECT_FLOAT_EQ(Picture(p.id).y, p.y);
        EXPECT_EQ(Button(p.id)->isVisible(), p.shown);
    }
    EXPECT_EQ(m_pBar->GetMainButtons().size(), 4u);
    EXPECT_EQ(m_pBar->GetBibleWarImgState(), -1) << "the first update always sets an image";

    // A five-versus-five battle moves the leave, settings and shop buttons to the corner; an ordinary
    // zone puts them back and hides the settings.
    EnterZoneOfType(31);
    m_pBar->UpdateBtnPosition();
    // The three stand at 64, 129 and 194 from the right edge, 65 apart. The settings take the
    // place where the shop stood, x0 - 65 = rt.x - 129, so the shop has to move one step left.
    EXPECT_EQ(Picture(CWndSubMenu::ID_EXIT_ZONE), plat::core::Vec2(rt.x - 64, rt.y - 94));
    EXPECT_EQ(Picture(CWndSubMenu::ID_SETTINGS), plat::core::Vec2(rt.x - 129, rt.y - 94));
    EXPECT_EQ(Picture(CWndSubMenu::ID_SHOP), plat::core::Vec2(rt.x - 194, rt.y - 94));
    EXPECT_TRUE(Shown(CWndSubMenu::ID_SETTINGS));
    EnterZoneOfType(0);
    m_pBar->UpdateBtnPosition();
    EXPECT_EQ(Picture(CWndSubMenu::ID_EXIT_ZONE), plat::core::Vec2(x0, rt.y - 94 - 80));
    EXPECT_EQ(Picture(CWndSubMenu::ID_SHOP), plat::core::Vec2(x0 - 65, y));
    EXPECT_EQ(Picture(CWndSubMenu::ID_SETTINGS), plat::core::Vec2(x0, rt.y - 94 + 16));
    EXPECT_FALSE(Shown(CWndSubMenu::ID_SETTINGS));

    // The bible war's image strip is loaded once for each change of state.
    m_pBar->SetBibleWarBtnImg(1);
    m_pBar->SetBibleWarBtnImg(1);
    EXPECT_EQ(m_pBar->GetBibleWarImgLoads(), 1);
}

TEST_F(MenuBar, TheFieldBossCountsDownTheLastTenMinutesBeforeASpawn) {
    struct Case {
        int h, m, s;
        const char* shows; // "" hidden
    };
    // The range is open at ten minutes: 07:50:00 is still hidden and one second later 09:59 shows.
    // At the spawn itself the button hides. 23:55:30 counts to midnight and gives 04:30, while
    // 05:55 shows nothing because no spawn follows at six.
    const Case cases[] = {
        {7, 50, 0, ""},        {7, 50, 1, "09:59"}, {7, 59, 59, "00:01"}, {8, 0, 0, ""},
        {23, 55, 30, "04:30"}, {3, 59, 0, "01:00"}, {5, 55, 0, ""},       {0, 5, 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.h) + ":" + std::to_string(c.m) + ":" + std::to_string(c.s));
        umbtest::SetCalendar(2026, 3, 14, c.h, c.m, c.s);
        m_pBar->OnUpdateFieldBossTime();
        EXPECT_EQ(Shown(CWndSubMenu::ID_FIELD_BOSS), *c.shows != '\0');
        if (*c.shows) { EXPECT_EQ(m_pBar->GetFieldBossLabel()->getString(), c.shows); }
        // The free function must agree with the button, with an empty text standing for hidden.
        EXPECT_EQ(FieldBossCountdown(local_t()), c.shows);
    }
    // The punitive-force zone hides it even within the ten minutes.
    umbtest::SetCalendar(2026, 3, 14, 7, 55, 0);
    EnterZoneOfType(21);
    m_pBar->OnUpdateFieldBossTime();
    EXPECT_FALSE(Shown(CWndSubMenu::ID_FIELD_BOSS));
}

TEST_F(MenuBar, ThePunitiveForceShowsTheTimeToTheHourOnlyWhileItsEntryIsOpen) {
    struct Case {
        int h, m, s;
        bool entry;
        const char* shows;
    };
    // The time left runs to the next full hour: 13:45:30 gives 14:30. At 09:00:59 there are 59:01
    // left and the button stays hidden though the entry is open. The last case repeats the first
    // time with the entry closed, so the entry alone makes the difference.
    const Case cases[] = {
        {13, 45, 30, true, "14:30"},
        {9, 0, 59, true, ""},
        {9, 59, 59, true, "00:01"},
        {13, 45, 30, false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.h) + ":" + std::to_string(c.m) + ":" + std::to_string(c.s));
        m_contents.entry = c.entry;
        umbtest::SetCalendar(2026, 3, 14, c.h, c.m, c.s);
        m_pBar->OnUpdatePunitiveforceTime();
        EXPECT_EQ(Shown(CWndSubMenu::ID_PUNITIVE_FORCE), *c.shows != '\0');
        if (*c.shows) { EXPECT_EQ(m_pBar->GetPunitiveForceLabel()->getString(), c.shows); }
    }
    // In the client as built no entry is ever open.
    CWndSubMenu::SetContents(m_pSaved);
    EXPECT_FALSE(CWndSubMenu::GetContents()->IsPunitiveForceEntry());
}

TEST_F(MenuBar, TheNoticeCountBlinksOnceShowsTheCountAndHidesWithTheMailButton) {
    // The blink runs on the button's normal image and not on the button, so the actions are looked
    // up there.
    plat::scene::Node* normal = Normal(CWndSubMenu::ID_NOTICE);
    m_pBar->SetGameNoticeVisible(3);
    EXPECT_TRUE(Shown(CWndSubMenu::ID_NOTICE));
    EXPECT_EQ(m_pBar->GetNoticeCountLabel()->getString(), "3");
    plat::scene::Action* blink = normal->getActionByTag(CWndSubMenu::kBlinkTag);
    ASSERT_NE(blink, nullptr);
    m_pBar->SetGameNoticeVisible(3);
    // The same pointer means that the running blink was left alone. A restarted one would begin
    // its cycle again at each repeated count.
    EXPECT_EQ(normal->getActionByTag(CWndSubMenu::kBlinkTag), blink) << "no second blink";
    EXPECT_EQ(normal->getNumberOfRunningActions(), 1u);

    // A count of zero both hides the button and ends the blink, so the next count above zero has
    // to start a new one.
    m_pBar->SetGameNoticeVisible(0);
    EXPECT_FALSE(Shown(CWndSubMenu::ID_NOTICE));
    EXPECT_EQ(normal->getNumberOfRunningActions(), 0u);
    m_pBar->SetGameNoticeVisible(2);
    EXPECT_TRUE(Shown(CWndSubMenu::ID_NOTICE));
    EXPECT_NE(normal->getActionByTag(CWndSubMenu::kBlinkTag), nullptr);
    EXPECT_EQ(m_pBar->GetNoticeCountLabel()->getString(), "2");

    // The zone hides the mail button: the count hides with it, whatever it is.
    Button(CWndSubMenu::ID_MAIL)->setVisible(false);
    m_pBar->SetGameNoticeVisible(3);
    EXPECT_FALSE(Shown(CWndSubMenu::ID_NOTICE));
    // This brings the mail button back, and the count given after it shows the notice again.
    m_pBar->SetVisibleAndNoUpdateSubMenu(true);
    m_pBar->SetGameNoticeVisible(3);
    EXPECT_TRUE(Shown(CWndSubMenu::ID_NOTICE));
}

// The main menu panel going disables the main-menu button for 0.01 s: the touch that closed the panel
// cannot open it again.
TEST_F(MenuBar, TheMainMenuGoingDisablesItsButtonForAMoment) {
    CButtonControl* button = Button(CWndSubMenu::ID_MAIN_MENU);
    ASSERT_NE(button, nullptr);
    auto* panel = static_cast<CWndMainMenu*>(CWndMainMenu::CreateObject());
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(button->IsEnabled());
    // This drops the reference from the creation, and the panel's end is what disables the button.
    panel->release();
    EXPECT_FALSE(button->IsEnabled());
    host.frame(0.005f);
    EXPECT_FALSE(button->IsEnabled());
    // The frames add up to 0.005 + 0.01 = 0.015 s, past the 0.01 s, while the first frame alone
    // was not.
    host.frame(0.01f);
    EXPECT_TRUE(button->IsEnabled());
}

TEST_F(MenuBar, TheUpdateActsOnceAWholeSecondHasGatheredAndAResetStartsItAgain) {
    umbtest::SetCalendar(2026, 3, 14, 7, 55, 0);
    m_pBar->OnUpdate(0.6f);
    EXPECT_FALSE(Shown(CWndSubMenu::ID_FIELD_BOSS)) << "not a second yet";
    // Without the reset the next 0.6 would make 1.2 s and the bar would act. With it the count is
    // 0.6, and the 0.4 that follows completes the second.
    CWndSubMenu::ResetUpdateClock();
    m_pBar->OnUpdate(0.6f);
    EXPECT_FALSE(Shown(CWndSubMenu::ID_FIELD_BOSS)) << "the reset dropped what had gathered";
    m_pBar->OnUpdate(0.4f);
    EXPECT_TRUE(Shown(CWndSubMenu::ID_FIELD_BOSS));
    EXPECT_EQ(m_pBar->GetFieldBossLabel()->getString(), "05:00");
    // A hidden bar keeps its buttons as they are.
    umbtest::SetCalendar(2026, 3, 14, 8, 0, 0);
    m_pBar->setVisible(false);
    m_pBar->OnUpdate(1.5f);
    EXPECT_TRUE(Shown(CWndSubMenu::ID_FIELD_BOSS));
    m_pBar->setVisible(true);
    m_pBar->OnUpdate(1.0f);
    EXPECT_FALSE(Shown(CWndSubMenu::ID_FIELD_BOSS));
}

TEST_F(MenuBar, ThePvpToggleNeedsLevelFifteenAndSaysItsNewModeBySound) {
    struct Case {
        int level;
        bool before, after;
        const char* sound; // "" none
    };
    // Level 14 keeps its mode and plays nothing. The two cases at level 15 cover both directions,
    // and each has its own sound.
    const Case cases[] = {
        {14, false, false, ""},
        {15, false, true, "snd_pvp_on.mp3"},
        {15, true, false, "snd_pvp_off.mp3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        m_player.SetLevel(c.level);
        m_player.SetPVPMode(c.before);
        // The log is shared by the whole process, so it is emptied for the sounds found afterwards
        // to belong to this case.
        plat::media::AudioEngine::clearCallLog();
        m_pBar->OnPVPMode(nullptr);
        EXPECT_EQ(m_player.IsPVPMode(), c.after);
        const auto played = plat::media::AudioEngine::played();
        if (!*c.sound) {
            EXPECT_TRUE(played.empty());
            // The checks below read the first sound, which a refused toggle does not have.
            continue;
        }
        ASSERT_EQ(played.size(), 1u) << played[0].file << " " << played.back().file;
        EXPECT_NE(played[0].file.find(c.sound), std::string::npos) << played[0].file;
    }
    // The answer No of a confirmation box changes nothing.
    CEvent no(1449);
    m_pBar->OnPVPMode(&no);
    EXPECT_FALSE(m_player.IsPVPMode());
}

TEST_F(MenuBar, ThePunitiveForceZoneRefusesMailAndTheMainMenuWithANotice) {
    // The list is static so that the hook's lambda can reach it without a capture. It is emptied
    // first because it outlives a run of the test.
    static std::vector<std::string> notices;
    notices.clear();
    // Held in an optional so that the hook can be taken off before the end of the test, ahead of
    // the comparisons.
    std::optional<umbtest::ScopedNoticeHook> hook;
    hook.emplace([](const std::string& text, plat::core::Color3B colour, int, plat::core::Color3B, bool chat,
                    float seconds, bool) {
        EXPECT_EQ(colour, plat::core::Color3B(255, 255, 128));
        EXPECT_TRUE(chat);
        EXPECT_FLOAT_EQ(seconds, 1.5f);
        notices.push_back(text);
    });
    EnterZoneOfType(21);
    m_pBar->OnButtonClick(nullptr, CWndSubMenu::ID_MAIL);
    m_pBar->OnButtonClick(nullptr, CWndSubMenu::ID_MAIN_MENU);
    // The same bar in an ordinary zone sends the field-boss result request, which shows that
    // clicks do reach the contents when the zone does not refuse them.
    EnterZoneOfType(0);
    m_pBar->OnButtonClick(nullptr, CWndSubMenu::ID_FIELD_BOSS_RESULT);
    hook.reset();
    // Two refused clicks give two notices and the accepted one adds none. The single request below
    // shows in turn that the refused clicks sent nothing.
    EXPECT_EQ(notices, std::vector<std::string>(2, "현재 지역에서 사용할수 없는 컨텐츠 입니다 "));
    EXPECT_EQ(m_contents.sent, std::vector<IMenuBarContents::Request>{IMenuBarContents::FIELD_BOSS_RESULT});
}

TEST_F(MenuBar, EachZoneShowsTheOneLeaveButtonItsKindNeeds) {
    const int leaves[] = {CWndSubMenu::ID_EXIT_PHASING,   CWndSubMenu::ID_EXIT_INSTANCE,
                          CWndSubMenu::ID_EXIT_VIRTUAL,   CWndSubMenu::ID_EXIT_GUILD_DUNGEON,
                          CWndSubMenu::ID_EXIT_PUNITIVE,  CWndSubMenu::ID_EXIT_SPECIAL,
                          CWndSubMenu::ID_EXIT_LABYRINTH, CWndSubMenu::ID_EXIT_ZONE};
    struct Case {
        int type;
        int kind; // the zone-instance record's kind
        bool phasing;
        bool recordShowsExit;
        int shown; // 0: none
    };
    // The type picks the button, but types 21, 22 and 23 are tried with a record of kind 1, and 21
    // with kind 0 shows none. Type 0 shows the phasing button when the zone is phasing and its
    // exit flag is set. Type 26 wins over the phasing status.
    const Case cases[] = {
        {0, 0, false, true, 0},
        {0, 0, true, true, CWndSubMenu::ID_EXIT_PHASING},
        {0, 0, true, false, 0},
        {26, 1, true, true, CWndSubMenu::ID_EXIT_ZONE}, // the bible war before the phasing status
        {21, 1, false, true, CWndSubMenu::ID_EXIT_PUNITIVE},
        {21, 0, false, true, 0},
        {22, 1, false, true, CWndSubMenu::ID_EXIT_SPECIAL},
        {23, 1, false, true, CWndSubMenu::ID_EXIT_VIRTUAL},
        {27, 0, false, true, CWndSubMenu::ID_EXIT_INSTANCE},
        {30, 0, false, true, CWndSubMenu::ID_EXIT_GUILD_DUNGEON},
        {31, 0, false, true, CWndSubMenu::ID_EXIT_ZONE},
        {24, 1, false, true, 0}, // the labyrinth's button is never asked for by the zone
        {25, 1, false, true, 0},
        {28, 1, false, true, 0},
        {2, 1, false, true, 0},
    };
    CZoneInstance record(&m_zone);
    // The record is a local while the zone is a member that outlives it, so the zone's pointer to
    // it is cleared at the end of the test.
    m_zone.SetZoneInstance(&record);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        m_zone.SetInstanceType(c.type);
        record.m_nZoneKind = c.kind;
        m_zone.SetPhasingStatus(c.phasing);
        // The flag is set on the zone itself, while the kind above goes to the record.
        m_zone.m_bShowExit = c.recordShowsExit;
        m_pBar->ShowLeaveButtonForZone(&m_zone);
        // All the leave buttons are compared, so one left visible by the case before fails too.
        for (int id : leaves) EXPECT_EQ(Shown(id), id == c.shown) << id;
    }
    // The zone layer shows it as it builds the zone.
    m_zone.SetInstanceType(31);
    m_zone.SetPhasingStatus(false);
    CZoneLayer2D* layer = CZoneLayer2D::create();
    // The test holds its own reference to the layer while it builds the zone, and gives it back
    // below.
    layer->retain();
    layer->BuildZone(&m_zone, true, "", false, 0);
    for (int id : leaves) EXPECT_EQ(Shown(id), id == CWndSubMenu::ID_EXIT_ZONE) << id;
    layer->release();
    // Without a zone all leave buttons are hidden, including the one the layer has just shown.
    m_pBar->ShowLeaveButtonForZone(nullptr);
    for (int id : leaves) EXPECT_FALSE(Shown(id));
    m_zone.SetZoneInstance(nullptr);
}

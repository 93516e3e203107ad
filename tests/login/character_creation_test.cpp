// Character creation and the race choice, played through the host against the scripted game server.
#include "character_fixture.h"
#include "controls/TextBox.h"
#include "data/PropItem.h"
#include "edition/TargetPublisherVorn.h"
#include "login/WndRaceSelect.h"
#include "platform/spine/skeleton_animation.h"
#include "shell/Config.h"
#include "system/NetMsgText.h"
#include "ui/EditControl.h"

using namespace nettest;
using namespace chartest;

namespace {

class CreationTest : public CharacterSelectTest {
protected:
    void SetUp() override {
        CharacterSelectTest::SetUp();
        // Records for class 1's skills at step 1, so that their buttons show a tooltip and an effect.
        std::vector<umbtest::ItemRecord> records;
        for (int id : {51, 131, 91, 171}) {
            umbtest::ItemRecord record;
            record.prop.index = id;
            records.push_back(record);
        }
        m_dir.write("configure/propitem.dat", umbtest::BuildItemFile({}, records));
        CPropItem::GetInstance()->SetFileName("configure/propitem.dat");
        ASSERT_TRUE(CPropItem::GetInstance()->Load());
        m_dir.write("interface/_particle/it_charicter_select_skill2.psb", "psb");
        umbtest::TextRecord note;
        note.id = 3528;
        note.text = "첫 캐릭터";
        note.column = 1;
        m_dir.write("configure/text.dat", umbtest::BuildTextFile({note}));
        CPropText::GetInstance()->SetFileName("configure/text.dat");
        ASSERT_TRUE(static_cast<CPropBase*>(CPropText::GetInstance())->Load());
    }

    // Creation opened as the select window opens it, for server slot 2 of the race.
    CWndCharacterCreation* Open(int race) {
        CWndCharacterSelect::OpenCharCreateWnd(2, race);
        stage->Settle();
        return CWndCharacterCreation::GetInstance();
    }
    static std::vector<int> Skills(const CWndCharacterCreation* window) {
        return std::vector<int>(window->GetSkillIds(), window->GetSkillIds() + 4);
    }
    static std::string Stem(const CWndCharacterCreation* window) {
        return window->GetPreview() ? window->GetPreview()->getJsonFile() : std::string("(none)");
    }
};

} // namespace

TEST_F(CreationTest, ClassesStepsSkillsAndThePreview) {
    CWndCharacterCreation* window = Open(1);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->GetClass(), 1);
    EXPECT_EQ(window->GetSlot(), 2);
    EXPECT_EQ(Skills(window), (std::vector<int>{51, 131, 91, 171}));
    EXPECT_TRUE(Visible(window, 1552));
    EXPECT_FALSE(Visible(window, 1549));
    EXPECT_NE(Stem(window).find("spine/character/s_1_0.json"), std::string::npos) << Stem(window);
    EXPECT_TRUE(Visible(window, 1550));
    EXPECT_FALSE(Visible(window, 1267));

    // The class already shown: nothing happens, the preview stays the same node.
    plat::spine::SkeletonAnimation* preview = window->GetPreview();
    TapControl(window, 1686);
    EXPECT_EQ(window->GetPreview(), preview);

    // Step 2: frame 1549, the step 2 skills, the step 2 stem; the earlier pages leave the cache.
    const std::vector<std::string> firstPages = window->GetPreviewTextures();
    TapControl(window, 1007);
    EXPECT_EQ(window->GetGrade(), 2);
    EXPECT_FALSE(Visible(window, 1552));
    EXPECT_TRUE(Visible(window, 1549));
    EXPECT_EQ(Skills(window), (std::vector<int>{211, 251, 291, 331}));
    EXPECT_NE(Stem(window).find("s_1_1.json"), std::string::npos) << Stem(window);
    for (const std::string& key : firstPages)
        EXPECT_EQ(plat::gfx::TextureCache::getInstance()->getTextureForKey(key), nullptr) << key;
    TapControl(window, 1579);
    EXPECT_EQ(Skills(window), (std::vector<int>{51, 131, 91, 171}));

    // Another class of the race: its skills; a skill tap puts the selection effect on its button, and the
    // next click of any button takes it away first.
    TapControl(window, 1575);
    plat::scene::Node* skill = window->GetControlAt(1575);
    ASSERT_NE(skill, nullptr);
    EXPECT_NE(skill->getChildByTag(CWndCharacterCreation::kSkillEffectTag), nullptr);
    TapControl(window, 1692);
    EXPECT_EQ(window->GetClass(), 2);
    EXPECT_EQ(skill->getChildByTag(CWndCharacterCreation::kSkillEffectTag), nullptr);
    EXPECT_EQ(Skills(window), (std::vector<int>{461, 501, 541, 581}));

    CRootLayer::GetInstance()->DeleteFrame("CWndCharacterCreation");
    window = Open(2);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->GetClass(), 6);
    EXPECT_EQ(Skills(window), (std::vector<int>{871, 911, 991, 951}));
    EXPECT_TRUE(Visible(window, 1267));
    EXPECT_FALSE(Visible(window, 1686));
}

TEST_F(CreationTest, NamesRefusedByTheDefaultRulesSendNothing) {
    CConfig::GetInstance()->m_nLanguage = 0;
    CWndCharacterCreation* window = Open(1);
    struct Case {
        const char* typed;
        const char* box;
    };
    const Case cases[] = {
        {"가", "이름 길이가 너무 짧습니다.\n(최소 2자, 최대 8자이내)"},
        {"가 나", "공백 또는 특수문자를 포함할 수 없습니다."},
        {"가나다라마바사아자", "이름 길이가 너무 깁니다.\n(알파벳8자, 한글8자이내)"},
    };
    const size_t before = Received();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        Type(window, c.typed, 1177);
        TapControl(window, 1054);
        EXPECT_EQ(AlertText(), c.box);
        ClearAlert();
    }
    EXPECT_TRUE(Settle(game));
    for (const umbtest::NetPacket& packet : ReceivedSince(before)) EXPECT_NE(packet.code, 276);
}

TEST_F(CreationTest, TheVornRulesSendTheChangedName) {
    // The Vorn edition's rule object in place of the road's one, for this test.
    CTargetPublisher* road = CTargetPublisher::m_pInstance;
    auto* vorn = static_cast<CTargetPublisher*>(CTargetPublisher_Vorn::CreateObject());
    CTargetPublisher::m_pInstance = vorn;
    CConfig::GetInstance()->m_nLanguage = 1;
    CWndCharacterCreation* window = Open(1);
    game.setClientPlainCodes({276});
    game.expectPacket(276, Body().str("Mary").b(false));
    Type(window, "mARY", 1177);
    TapControl(window, 1054);
    EXPECT_TRUE(Settle(game));
    EXPECT_EQ(window->GetName(), "Mary");
    CTargetPublisher::m_pInstance = road;
    vorn->release();
}

TEST_F(CreationTest, TheNameExchangeAndTheCreateRequest) {
    struct Case {
        const char* what;
        bool fromRaceChoice;
        const char* question;
    };
    const Case cases[] = {
        {"from the select window", false, "사용 가능한 이름입니다."},
        {"from the race choice", true, "사용 가능한 이름입니다.\n첫 캐릭터"},
    };
    game.setClientPlainCodes({276});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CWndCharacterCreation* window = Open(1);
        if (c.fromRaceChoice) window->SetFirstMake();
        game.expectPacket(276, Body().str("Hero").b(false));
        Type(window, "Hero", 1177);
        TapControl(window, 1054);
        EXPECT_TRUE(Settle(game));

        // The server's text 12: the question; Cancel enables create again and sends nothing.
        EXPECT_FALSE(CNetMsgText::GetInstance()->TextMessageHandler(12, "사용 가능한 이름입니다."));
        EXPECT_EQ(AlertText(), c.question);
        EXPECT_FALSE(Enabled(window, 1054));
        const size_t before = Received();
        Press(CWndAlert::ALERT_CANCEL);
        EXPECT_TRUE(Enabled(window, 1054));
        EXPECT_TRUE(Settle(game));
        EXPECT_EQ(Sent(before), std::vector<uint16_t>{});

        window->AcceptNameAlert("사용 가능한 이름입니다.");
        game.expectPacket(274, Body().u8(2).str("Hero").u8(0).u8(1).u8(9).u8(30).u8(4).u8(36).u8(51));
        Press(CWndAlert::ALERT_OK);
        EXPECT_TRUE(Settle(game));
        EXPECT_FALSE(CTargetPublisher::GetInstance()->m_bCutScenePlayed);
        CTargetPublisher::GetInstance()->m_bCutScenePlayed = true;
        CRootLayer::GetInstance()->DeleteFrame("CWndCharacterCreation");
    }
    EXPECT_EQ(m_pSDK->calls, (std::vector<std::string>(4, "track 0 creat_charactor")));
}

TEST_F(CreationTest, BackGoesWhereTheSelectWindowSays) {
    // A select window with a current slot: back to it on that slot.
    CWndCharacterSelect* select = Show({Character(0, 1, "Aria", 5)}, 4);
    ASSERT_EQ(select->GetCurSlot(), 0);
    CWndCharacterCreation* window = Open(1);
    TapControl(window, 1043);
    EXPECT_EQ(CWndCharacterCreation::GetInstance(), nullptr);
    ASSERT_NE(CWndCharacterSelect::GetInstance(), nullptr);
    EXPECT_TRUE(CWndCharacterSelect::GetInstance()->isVisible());

    // No current slot: the race choice.
    select = Show({Character(0, 1, "Aria", 0)}, 4);
    ASSERT_EQ(select->GetCurSlot(), -1);
    window = Open(1);
    TapControl(window, 1043);
    EXPECT_EQ(CWndCharacterCreation::GetInstance(), nullptr);
    EXPECT_NE(CWndRaceSelect::GetInstance(), nullptr);
    CRootLayer::GetInstance()->DeleteFrame("CWndRaceSelect");

    // A merged server with an open race: the select window shows again.
    CharRecord waiting = Character(1, 1, "Bran", 0);
    waiting.merge = 2;
    select = Show({Character(0, 1, "Aria", 5), waiting}, 4, 1);
    window = Open(1);
    TapControl(window, 1056);
    EXPECT_EQ(CWndCharacterCreation::GetInstance(), nullptr);
    EXPECT_TRUE(CWndCharacterSelect::GetInstance()->isVisible());
}

// ---- The race choice ---------------------------------------------------------------------------------

namespace {

class RaceChoiceTest : public CreationTest {
protected:
    void SetUp() override {
        CreationTest::SetUp();
        // The race skeleton: its entry animations fire one event half-way.
        std::vector<umbtest::SkeletonAnimationSpec> animations = {{"select", 1}};
        for (const char* race : {"slayer", "vampire"}) {
            animations.push_back({std::string(race) + "_in", 1, {{0.5f, "show"}}});
            animations.push_back({std::string(race) + "_idle", 1});
            animations.push_back({std::string(race) + "_out", 1});
        }
        umbtest::writeSkeleton(m_dir, "interface/spine/raceselect/species_select", animations);
    }

    // The race choice for a new character in slot 0, with server `listed` of the race limit in the
    // server list and "LastServerIndex" naming server `chosen`.
    CWndRaceSelect* OpenRaces(int limit, int listed = 7, int chosen = 7) {
        CTargetPublisher::GetInstance()->AddServerList(1, 10, listed, "Aurora", 0, false, 0, false, false, false, false,
                                                       "", "", limit);
        plat::store::UserDefault::getInstance()->setIntegerForKey("LastServerIndex", chosen);
        CWndCharacterSelect::OpenCharCreateWnd(0, -1);
        stage->Settle();
        return CWndRaceSelect::GetInstance();
    }
    // Taps the control without settling afterwards, so that the animation it starts can be stepped.
    void TapOnly(CFrameLayer* window, int id) {
        stage->Settle();
        stage->Tap(window->GetControlAt(static_cast<unsigned>(id)));
    }
};

} // namespace

TEST_F(RaceChoiceTest, ALimitClosesOneRace) {
    struct Case {
        int limit;
        int listed, chosen; // each case lists a server of its own
        bool slayerOpen, vampireOpen;
        bool slayerNotice, vampireNotice;
    };
    const Case cases[] = {
        {0, 10, 10, true, true, false, false},
        {1, 11, 11, false, true, true, false},
        {2, 12, 12, true, false, false, true},
        {1, 13, 99, true, true, false, false}, // an index not in the list: limit 0
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "limit " << c.limit << " index " << c.chosen);
        CWndRaceSelect* races = OpenRaces(c.limit, c.listed, c.chosen);
        ASSERT_NE(races, nullptr);
        EXPECT_EQ(races->GetSlot(), 0);
        EXPECT_EQ(Enabled(races, 1058), c.slayerOpen);
        EXPECT_EQ(Enabled(races, 1059), c.vampireOpen);
        EXPECT_EQ(Visible(races, 1393), c.slayerNotice);
        EXPECT_EQ(Visible(races, 1382), c.vampireNotice);
        CRootLayer::GetInstance()->DeleteFrame("CWndRaceSelect");
    }
}

TEST_F(RaceChoiceTest, TheViewShowsAtTheFirstEventAndCreateOpensCreation) {
    CWndRaceSelect* races = OpenRaces(0);
    ASSERT_NE(races, nullptr);
    ASSERT_NE(races->GetSkeleton(), nullptr);
    TapOnly(races, 1059);
    // Before the event every control is hidden.
    host.frames(3, 1.0f / 30);
    for (int id : {1371, 1043, 1058, 1059, 1055, 1057}) EXPECT_FALSE(Visible(races, id)) << id;
    EXPECT_EQ(races->GetRaceChoice(), 0);
    host.frames(15, 1.0f / 30); // past the event at 0.5 s
    EXPECT_EQ(races->GetRaceChoice(), 2);
    EXPECT_TRUE(Visible(races, 1055));
    EXPECT_FALSE(Visible(races, 1054));
    host.frames(30, 1.0f / 30); // the entry completes: the idle loop
    ASSERT_NE(races->GetSkeleton()->getCurrent(0), nullptr);
    EXPECT_EQ(races->GetSkeleton()->getCurrent(0)->getAnimation()->getName(), "vampire_idle");

    TapControl(races, 1055);
    EXPECT_EQ(CWndRaceSelect::GetInstance(), nullptr);
    CWndCharacterCreation* creation = CWndCharacterCreation::GetInstance();
    ASSERT_NE(creation, nullptr);
    EXPECT_EQ(creation->GetRace(), 2);
    EXPECT_EQ(creation->GetSlot(), 0);
    EXPECT_EQ(m_pSDK->calls, std::vector<std::string>{"track 2 VAMPIRE"});
}

TEST_F(RaceChoiceTest, LeavingARaceReturnsToTheOverview) {
    CWndRaceSelect* races = OpenRaces(1);
    TapOnly(races, 1059);
    host.frames(40, 1.0f / 30);
    ASSERT_EQ(races->GetRaceChoice(), 2);
    TapOnly(races, 1057);
    host.frames(3, 1.0f / 30);
    // The exit animation plays: only the closed race's notice shows.
    EXPECT_TRUE(Visible(races, 1393));
    EXPECT_FALSE(Visible(races, 1058));
    host.frames(40, 1.0f / 30);
    EXPECT_EQ(races->GetRaceChoice(), 0);
    EXPECT_TRUE(Visible(races, 1058));
    EXPECT_FALSE(Enabled(races, 1058));
    EXPECT_EQ(races->GetSkeleton()->getCurrent(0)->getAnimation()->getName(), "select");
}

// The road of an account without characters: the empty list opens the race choice, the player enters
// the slayers and creates, names the character, the server accepts the name and the creation, the new
// list shows the character and the client joins with it.
TEST_F(RaceChoiceTest, AnAccountWithoutCharactersCreatesItsFirstOne) {
    game.setClientPlainCodes({276});
    CTargetPublisher::GetInstance()->AddServerList(1, 10, 7, "Aurora", 0, false, 0, false, false, false, false, "", "",
                                                   0);
    plat::store::UserDefault::getInstance()->setIntegerForKey("LastServerIndex", 7);
    game.sendPacket(4096, CharList({}, 4, 0, {}));
    ASSERT_TRUE(Until([] { return CWndRaceSelect::GetInstance() != nullptr; }));
    stage->Settle();
    CWndRaceSelect* races = CWndRaceSelect::GetInstance();
    ASSERT_NE(CWndCharacterSelect::GetInstance(), nullptr);
    EXPECT_FALSE(CWndCharacterSelect::GetInstance()->isVisible()) << "the select window waits hidden";

    TapOnly(races, 1058);
    host.frames(40, 1.0f / 30);
    ASSERT_EQ(races->GetRaceChoice(), 1);
    TapControl(races, 1054);
    EXPECT_EQ(CWndRaceSelect::GetInstance(), nullptr);
    CWndCharacterCreation* creation = CWndCharacterCreation::GetInstance();
    ASSERT_NE(creation, nullptr);
    EXPECT_EQ(creation->GetSlot(), 0);
    EXPECT_EQ(creation->GetClass(), 1);

    size_t before = Received();
    Type(creation, "Hero", 1177);
    TapControl(creation, 1054);
    ASSERT_TRUE(Until([&] { return !Sent(before).empty(); }));
    EXPECT_EQ(Sent(before), std::vector<uint16_t>{276});

    EXPECT_FALSE(CNetMsgText::GetInstance()->TextMessageHandler(12, "사용 가능한 이름입니다."));
    EXPECT_EQ(AlertText(), "사용 가능한 이름입니다.\n첫 캐릭터");
    before = Received();
    Press(CWndAlert::ALERT_OK);
    ASSERT_TRUE(Until([&] { return !Sent(before).empty(); }));
    for (const umbtest::NetPacket& packet : ReceivedSince(before)) {
        if (packet.code == 274) {
            EXPECT_EQ(packet.body, Bytes(Body().u8(0).str("Hero").u8(0).u8(1).u8(9).u8(30).u8(4).u8(36).u8(51)));
        }
    }
    EXPECT_EQ(Sent(before), std::vector<uint16_t>{274});

    // The server's new list carries the character; its creation answer makes the client join with it.
    CharRecord hero = Character(0, 1, "Hero", 1);
    game.sendPacket(4096, CharList({hero}, 4, 0, {0}));
    ASSERT_TRUE(Until([] {
        CWndCharacterSelect* select = CWndCharacterSelect::GetInstance();
        return select && !select->GetCharListGroup().empty();
    }));
    EXPECT_EQ(CWndCharacterSelect::GetInstance()->GetCharListGroup()[0].m_strName, "Hero");
    EXPECT_EQ(CWndRaceSelect::GetInstance(), nullptr);
    before = Received();
    game.sendPacket(2732, Body().b(true).u64(hero.id).u8(0));
    ASSERT_TRUE(Until([&] { return !Sent(before).empty(); }));
    EXPECT_EQ(Sent(before), std::vector<uint16_t>{4100});
    EXPECT_EQ(m_pSDK->calls,
              (std::vector<std::string>{"track 2 SLAYER", "track 0 creat_charactor", "tracking 1004 0"}));
}

// The guild skill page: the rows of the server's skill list, what the detail area tells of each level
// (costs, colours and buttons by the guild's level, seals and the player's rank) and the requests its
// two buttons send, as the game server receives them.
#include <gtest/gtest.h>

#include "controls/LabelControl.h"
#include "controls/RadioControl.h"
#include "data/PropItem.h"
#include "guild/TabGuildSkill.h"
#include "guild/WndGuild.h"
#include "guild/guild_window_stage.h"
#include "support/ItemFixtures.h"
#include "support/WindowProbe.h"
#include "ui/RootLayer.h"
#include "ui/WndAlert.h"

using namespace nettest;
using namespace guildtest;

namespace {

// Buff items: the three levels of skill 1 share a buff group, skill 2 has its own.
enum : int { kBuff1 = 7001, kBuff2 = 7002, kBuff3 = 7003, kOtherBuff = 7011 };

class GuildSkills : public GuildWindowStage {
protected:
    void SetUp() override {
        GuildWindowStage::SetUp();
        std::vector<umbtest::ItemRecord> records;
        std::vector<umbtest::SheetEntry> sheet;
        uint32_t nameId = 1000;
        for (int index : {kBuff1, kBuff2, kBuff3, kOtherBuff}) {
            umbtest::ItemRecord record = umbtest::items::Record(index, 15, 1, nameId);
            record.prop.groupId = index == kOtherBuff ? 2 : 1;
            sheet.push_back({0, nameId++, "Buff " + std::to_string(index)});
            records.push_back(record);
        }
        m_dir.write("configure/propitem.dat", umbtest::BuildItemFile(sheet, records));
        CPropItem::GetInstance()->SetFileName("configure/propitem.dat");
        ASSERT_TRUE(CPropItem::GetInstance()->Load());

        umbtest::GuildFile file = umbtest::SampleGuildFile(1);
        file.rights.assign(10, 0u);
        file.rights[9] = 0xFFFFFFFFu;
        file.rights[8] = 1u << CTabGuildSkill::kRightRaise; // raises, may not use a buff
        // (record, skill, level, guild level, raise cost, use cost, buff item)
        file.skills = {{1, 1, 1, 1, 0, 100, kBuff1},
                       {2, 1, 2, 1, 500, 200, kBuff2},
                       {3, 1, 3, 1, 900, 300, kBuff3},
                       {4, 2, 1, 3, 0, 50, kOtherBuff}};
        m_dir.write("configure/propguild.dat", umbtest::BuildGuildFile(file));
        CPropGuild::GetInstance()->SetFileName("configure/propguild.dat");
        ASSERT_TRUE(CPropGuild::GetInstance()->Load());
        CGuildManager::GetInstance()->m_vecGuildLevel = {{1, 100, 20, 0, 0, ""}, {2, 200, 25, 0, 0, ""}};
    }
    void TearDown() override {
        m_self.GetBuff()->Clear();
        CPropItem::DestroyInstance();
        GuildWindowStage::TearDown();
    }
    // The guild window on its skill page, the player of that rank with those seals.
    CTabGuildSkill* OpenPage(int rank, unsigned seals) {
        Join({{kSelf, "Ann", rank}, {0x61, "Bo", rank == 9 ? 1 : 9}});
        CGuild::GetInstance()->m_nSeal = seals;
        auto* window = dynamic_cast<CWndGuild*>(OPEN_UIFRAME("CWndGuild", 0, true, true));
        if (!window) return nullptr;
        window->OnButtonClickFunc(CWndGuild::kTabSkill);
        if (auto* head = dynamic_cast<CRadioControl*>(window->GetNodeAt(CWndGuild::kTabCreate)))
            head->CheckBtnState(CWndGuild::kTabSkill);
        // u8 n | n x (u8 id | u8 level | u32 value | i64 time): skill 9 is not in the table.
        Deliver(2097, Body().u8(3).u8(1).u8(2).u32(0).i64(0).u8(2).u8(1).u32(0).i64(0).u8(9).u8(1).u32(0).i64(0));
        return CTabGuildSkill::GetInstance();
    }
    static const PropGuildSkill* Skill(int id, int level) {
        return CGuildManager::GetInstance()->GetPropSkill(id, level);
    }
    static plat::core::Color3B ColourOf(CFrameLayer* page, int id) {
        auto* label = dynamic_cast<CLabelControl*>(page->GetNodeAt(static_cast<unsigned>(id)));
        return label ? label->GetColor() : plat::core::Color3B(1, 2, 3);
    }
    static bool Same(const plat::core::Color3B& a, const plat::core::Color3B& b) {
        return a.r == b.r && a.g == b.g && a.b == b.b;
    }
};

TEST_F(GuildSkills, TheListAnswerMakesARowForEachSkillTheTableKnowsAndTheDetailAreaWaits) {
    ConnectGame();
    CTabGuildSkill* page = OpenPage(9, 1234);
    ASSERT_NE(page, nullptr);
    EXPECT_GE(BodiesOf(2097, 1).size(), 1u) << "the page asks for the list";
    EXPECT_EQ(BodiesOf(2097, 1).back(), Bytes(Body().i64(0)));
    const std::vector<CGuildSkillPanel*> rows = page->GetRows();
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0]->GetRecord(), Skill(1, 2));
    EXPECT_FALSE(umbtest::NodeVisible(rows[0], CGuildSkillPanel::kRequired));
    EXPECT_EQ(umbtest::LabelControlText(rows[1], CGuildSkillPanel::kRequired), "길드 레벨 3 이상");
    EXPECT_TRUE(umbtest::NodeVisible(rows[1], CGuildSkillPanel::kRequired));
    EXPECT_EQ(page->GetSelected(), nullptr);
    EXPECT_EQ(umbtest::LabelControlText(page, CTabGuildSkill::kName), "버프명");
    EXPECT_FALSE(umbtest::ButtonEnabled(page, CTabGuildSkill::kUse));
    EXPECT_FALSE(umbtest::ButtonEnabled(page, CTabGuildSkill::kRaise));

    // A raise answer re-makes the row of its skill at the new level; one for a skill without a row changes nothing.
    Deliver(2095, Body().u8(2).u8(1).u8(3).u32(0).i64(0).u8(7).u8(1).u32(0).i64(0));
    EXPECT_EQ(page->GetRows()[0]->GetRecord(), Skill(1, 3));
    EXPECT_EQ(page->GetRows().size(), 2u);
    // A short answer is dropped whole.
    Deliver(2097, Body().u8(2).u8(1).u8(1).u32(0));
    EXPECT_EQ(page->GetRows().size(), 2u);
}

TEST_F(GuildSkills, TheDetailAreaShowsWhatTheLevelAllowsByGuildLevelSealsAndRank) {
    ConnectGame();
    const plat::core::Color3B white = CTabGuildSkill::kOpen, closed = CTabGuildSkill::kClosed,
                              refused = CTabGuildSkill::kRefused;
    struct Case {
        const char* name = nullptr;
        int rank = 0;
        unsigned seals = 0;
        int skill = 0, level = 0;
        const char* next = nullptr;
        const char* useCost = nullptr;
        const char* raiseCost = nullptr;
        bool useOn = false, raiseOn = false;
        plat::core::Color3B useColour, raiseColour;
    };
    const Case cases[] = {
        {"a middle level", 9, 1234, 1, 2, "다음 레벨 3", "200", "900", true, true, white, white},
        {"the top level", 9, 1234, 1, 3, "최고 레벨 도달", "300", "", true, false, white, closed},
        {"above the guild's level", 9, 1234, 2, 1, "최고 레벨 도달", "50", "", false, false, closed, closed},
        {"a rank without the use right", 8, 1234, 1, 2, "다음 레벨 3", "200", "900", true, true, refused, white},
        {"too few seals", 9, 150, 1, 2, "다음 레벨 3", "200", "900", true, true, refused, refused},
        {"seals for the use only", 9, 250, 1, 2, "다음 레벨 3", "200", "900", true, true, white, refused},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CTabGuildSkill* page = OpenPage(c.rank, c.seals);
        ASSERT_NE(page, nullptr);
        page->SetBuffInfo(Skill(c.skill, c.level));
        EXPECT_EQ(umbtest::LabelControlText(page, CTabGuildSkill::kNextLevel), c.next);
        EXPECT_EQ(umbtest::LabelControlText(page, CTabGuildSkill::kUseCost), c.useCost);
        EXPECT_EQ(umbtest::LabelControlText(page, CTabGuildSkill::kRaiseCost), c.raiseCost);
        EXPECT_EQ(umbtest::ButtonEnabled(page, CTabGuildSkill::kUse), c.useOn);
        EXPECT_EQ(umbtest::ButtonEnabled(page, CTabGuildSkill::kRaise), c.raiseOn);
        EXPECT_TRUE(Same(ColourOf(page, CTabGuildSkill::kUseCost), c.useColour));
        EXPECT_TRUE(Same(ColourOf(page, CTabGuildSkill::kRaiseCost), c.raiseColour));
        CRootLayer::GetInstance()->DeleteFrame("CWndGuild");
    }
}

TEST_F(GuildSkills, TheButtonsRefuseWithoutSealsOrRightAndSendTheSkillWithTheNextCost) {
    ConnectGame();
    // Refusals: each shows its text and sends nothing.
    struct Refusal {
        int rank;
        unsigned seals;
        int button;
        const char* text;
    };
    for (const Refusal& r : {Refusal{9, 150, CTabGuildSkill::kUse, "인장이 부족합니다"},
                             Refusal{9, 400, CTabGuildSkill::kRaise, "인장이 부족합니다"},
                             Refusal{8, 1234, CTabGuildSkill::kUse, "해당 기능을 사용할 권한이 없는 직책입니다."}}) {
        SCOPED_TRACE(r.text);
        CTabGuildSkill* page = OpenPage(r.rank, r.seals);
        ASSERT_NE(page, nullptr);
        page->SetBuffInfo(Skill(1, 2));
        page->OnButtonClickFunc(r.button);
        EXPECT_EQ(umbtest::AlertText(), r.text);
        ClearAlert();
        CRootLayer::GetInstance()->DeleteFrame("CWndGuild");
    }

    CTabGuildSkill* page = OpenPage(9, 1234);
    ASSERT_NE(page, nullptr);
    // The top level raises nothing.
    page->SetBuffInfo(Skill(1, 3));
    page->OnButton_Button2();
    // The raise sends the skill id as a byte and the next level's cost.
    page->SetBuffInfo(Skill(1, 2));
    page->OnButtonClickFunc(CTabGuildSkill::kRaise);
    // Without a buff of the group the use goes out at once.
    page->OnButtonClickFunc(CTabGuildSkill::kUse);
    const std::vector<Bytes> raises = BodiesOf(2095, 1);
    ASSERT_EQ(raises.size(), 1u);
    EXPECT_EQ(raises[0], Bytes(Body().u8(1).i32(900)));
    EXPECT_EQ(BodiesOf(2110, 1), (std::vector<Bytes>{Bytes(Body().u8(1))}));

    // With the first level's buff on the player, the third level asks first; No sends nothing, Yes sends.
    m_self.GetBuff()->Add(kBuff1, 600.0f);
    page->SetBuffInfo(Skill(1, 3));
    page->OnButtonClickFunc(CTabGuildSkill::kUse);
    EXPECT_EQ(umbtest::AlertText(), "동일한 종류의 버프가 적용 중입니다. \n새 버프를 적용하겠습니까?");
    Press(CWndAlert::ALERT_NO);
    page->OnButtonClickFunc(CTabGuildSkill::kUse);
    Press(CWndAlert::ALERT_YES);
    // The first level has no lower level: it never asks.
    page->SetBuffInfo(Skill(1, 1));
    page->OnButtonClickFunc(CTabGuildSkill::kUse);
    EXPECT_EQ(CWndAlert::GetInstance(), nullptr);
    EXPECT_EQ(BodiesOf(2110, 3), (std::vector<Bytes>{Bytes(Body().u8(1)), Bytes(Body().u8(1)), Bytes(Body().u8(1))}));
    // The row tells the buff's time left.
    page->OnUpdate(0.5f);
    EXPECT_NE(umbtest::LabelControlText(page->GetRows()[0], CGuildSkillPanel::kBuffTime), "");
}

} // namespace

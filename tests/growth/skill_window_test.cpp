#include <gtest/gtest.h>

#include "growth_window_fixture.h"

#include "combat/Shortcut.h"
#include "controls/LabelControl.h"
#include "core/Ar.h"
#include "data/PropItem.h"
#include "growth/skill/SkillWindow.h"
#include "item/Bag.h"
#include "item/Container.h"
#include "item/Item.h"
#include "itemwindows/ItemTooltip.h"
#include "maps/GameNoticeMng.h"
#include "messages/NetGame.h"
#include "platform/core/clock.h"
#include "render/ShaderSprite.h"
#include "shell/FRKParticleNode3D.h"
#include "shop/WndCashShop.h"
#include "support/FieldWindowLayouts.h"
#include "support/GameConnection.h"
#include "support/ItemFixtures.h"
#include "support/ItemWindowLayouts.h"
#include "support/RoadPackets.h"
#include "support/ScriptedServer.h"
#include "support/ShopLayouts.h"
#include "support/SkillLayouts.h"
#include "support/SpriteFixtures.h"
#include "support/TableWriter.h"
#include "support/Wait.h"
#include "support/WindowStage.h"
#include "ui/Badge.h"
#include "ui/ButtonControl.h"
#include "ui/CheckControl.h"
#include "ui/Label.h"
#include "ui/WndAlert.h"
#include "world/Skill.h"
#include "world/User2D.h"
#include "world/Wallet.h"

namespace {

// Skill level records: each skill's levels stand one after the other under one skill key.
//   2000-2002 Slash (kind 2, key 20, max 3): level 1 needs level 1 and 100 gold, level 2 500 gold,
//             level 3 two books (item 600) and 900 gold; its levels cost 10, 12 and 15 MP and cool
//             down in 1.5, 2 and 2.5 s
//   2010-2011 Guard (kind 3, key 21, max 2): level 1 needs level 30
//   2020      Aura  (kind 4, key 22, max 1): a passive skill
//   2030-2031 Steed (kind 6, key 23, max 2): needs one book (item 601) to activate
//   2040      Fish  (kind 9, key 24): no page lists it
constexpr int kSlash = 2000, kGuard = 2010, kAura = 2020, kSteed = 2030, kFish = 2040, kBook = 600, kSteedBook = 601;

std::string SkillTable() {
    struct Level {
        int index, kind, key, level, max, reqLevel, price, book, books;
        const char* name;
    };
    const Level levels[] = {{kSlash, 2, 20, 1, 3, 1, 100, 0, 0, "Slash"},
                            {kSlash + 1, 2, 20, 2, 3, 1, 500, 0, 0, "Slash"},
                            {kSlash + 2, 2, 20, 3, 3, 1, 900, kBook, 2, "Slash"},
                            {kGuard, 3, 21, 1, 2, 30, 100, 0, 0, "Guard"},
                            {kGuard + 1, 3, 21, 2, 2, 30, 100, 0, 0, "Guard"},
                            {kAura, 4, 22, 1, 1, 1, 100, 0, 0, "Aura"},
                            {kSteed, 6, 23, 1, 2, 1, 100, kSteedBook, 1, "Steed"},
                            {kSteed + 1, 6, 23, 2, 2, 1, 100, 0, 0, "Steed"},
                            {kFish, 9, 24, 1, 1, 1, 0, 0, 0, "Fish"}};
    std::vector<umbtest::ItemRecord> records;
    std::vector<umbtest::SheetEntry> sheet;
    uint32_t nameId = 1000;
    for (const Level& l : levels) {
        umbtest::ItemRecord record = umbtest::items::Record(l.index, 0, static_cast<short>(l.max), nameId);
        record.prop.skillType = l.kind;
        record.prop.groupId = l.key;
        record.prop.level = static_cast<short>(l.level);
        record.prop.reqLevel = static_cast<short>(l.reqLevel);
        record.prop.price = l.price;
        record.prop.weight = static_cast<float>(l.book);
        record.prop.learnItemCount = l.books;
        if (l.key == 20) {
            const int costs[3] = {10, 12, 15};
            const float cools[3] = {1.5f, 2.0f, 2.5f};
            record.prop.reqMP = costs[l.level - 1];
            record.prop.coolTime = cools[l.level - 1];
        }
        sheet.push_back({0, nameId++, l.name});
        records.push_back(record);
    }
    for (int book : {kBook, kSteedBook}) {
        records.push_back(umbtest::items::Record(book, 19, 99, nameId));
        sheet.push_back({0, nameId++, book == kBook ? "Slash book" : "Saddle"});
    }
    return umbtest::BuildItemFile(sheet, records);
}

class SkillWindowTest : public GrowthWindowTest {
protected:
    void SetUp() override {
        GrowthWindowTest::SetUp();
        std::vector<umbtest::UiWindow> windows = umbtest::SkillLayouts();
        windows.push_back(umbtest::MessageBoxLayout());
        WriteLayouts(windows);
        WriteImage("interface/butt_alert.png", 330, 34);
        WriteImage("interface/check_alert.png", 90, 30);
        WriteImage("interface/icon/skill/0.png", 32, 32);
        dir.write(std::string("interface/") + umbtest::kPromoParticle, umbtest::kPromoParticleText);
        dir.write("configure/propitem.dat", SkillTable());
        CPropItem* items = CPropItem::GetInstance();
        items->SetFileName("configure/propitem.dat");
        ASSERT_TRUE(items->Load());
        m_player.SetLevel(20);
        m_player.ApplyActiveObj();
        CContainer* c = m_player.GetContainer();
        for (int n = 0; n < CContainer::kPackCount; ++n) c->GetBag(n)->SetPackSize(CContainer::kLoginPackSizes[n]);
        c->GetInventory()->SetPackCount(30);
        CWallet::GetInstance()->SetGold(100000);
        CSkillManager* skills = m_player.GetSkill();
        skills->AddActiveSkill(kSlash, 2); // row 0
        skills->AddActiveSkill(kFish, 1);  // not listed
        skills->AddActiveSkill(kGuard, 0); // row 1, locked: level 30
        skills->AddActiveSkill(kSlash, 0); // row 2, level 0: activation
        skills->AddPassiveSkill(kAura, 1);
        skills->AddPolymorphSkill(kSteed, 0);
    }
    void TearDown() override {
        GrowthWindowTest::TearDown();
        CWallet::DestroyInstance();
        CObj2D::ClearActiveObj();
    }
    CWndSkill* OpenSkills() {
        auto* window = dynamic_cast<CWndSkill*>(Open("CWndSkill"));
        host.frames(2, 1.0f / 30);
        return window;
    }
    std::string AlertText() {
        host.frames(2, 1.0f / 30);
        auto* box = dynamic_cast<CWndAlert*>(root->FindFrame("CWndAlert"));
        return box ? box->GetText() : "";
    }

    CUser2D m_player;
};

} // namespace

TEST_F(SkillWindowTest, ThePagesListTheirKindsAndRowsShowStepOrReason) {
    CWndSkill* window = OpenSkills();
    ASSERT_NE(window, nullptr);
    CTabSkillActive* active = CTabSkillActive::GetInstance();
    ASSERT_NE(active, nullptr);
    EXPECT_EQ(window->GetCurTabLayer(), active);
    ASSERT_EQ(active->GetRowCount(), 3) << "the kind-9 skill is not listed";
    struct Row {
        int row;
        const char* step;
        bool registerShown;
    };
    const Row rows[] = {{0, "강화단계 2 / 3", true}, {1, "Lv. 30 오픈", false}, {2, "비활성화", false}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.row);
        CPanelSkillList* row = active->GetRow(r.row);
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(Text(row, CPanelSkillList::kStep), r.step);
        plat::scene::Node* reg = row->GetNodeAt(CPanelSkillList::kRegister);
        EXPECT_EQ(reg && reg->isVisible(), r.registerShown);
        EXPECT_EQ(row->IsLocked(), !r.registerShown);
        // A locked row's icon is drawn grey (shader type 7), a usable one's plain.
        ASSERT_NE(row->GetIcon(), nullptr);
        EXPECT_EQ(row->GetIcon()->GetShaderType(), r.registerShown ? 0 : 7);
        EXPECT_EQ(row->GetIcon()->getLocalZOrder(), 1);
    }
    // Row 0 selected: raising it costs level 3's 900 gold and two books, none carried.
    EXPECT_EQ(Caption(active, CTabSkillList::kEnhance), "강화");
    EXPECT_EQ(Text(active, CTabSkillList::kGold), "900");
    EXPECT_EQ(Text(active, CTabSkillList::kBookCount), "0/2");
    EXPECT_EQ(Text(active->GetInfo(), CWndSkillListInfo::kLevel), "Lv.2");

    // The passive page: a passive row never shows its register button.
    Press(window, CWndSkill::kTabs[1]);
    CTabSkillPassive* passive = CTabSkillPassive::GetInstance();
    ASSERT_NE(passive, nullptr);
    EXPECT_FALSE(active->isVisible());
    ASSERT_EQ(passive->GetRowCount(), 1);
    plat::scene::Node* reg = passive->GetRow(0)->GetNodeAt(CPanelSkillList::kRegister);
    EXPECT_FALSE(reg && reg->isVisible());
    EXPECT_FALSE(Enabled(passive, CTabSkillList::kEnhance)) << "Aura is at its maximum";
    // The move page: the book's name is the reason; the button activates only.
    Press(window, CWndSkill::kTabs[3]);
    CTabSkillMove* move = CTabSkillMove::GetInstance();
    ASSERT_NE(move, nullptr);
    EXPECT_EQ(Text(move->GetRow(0), CPanelSkillList::kStep), "Saddle 필요");
    EXPECT_EQ(Caption(move, CTabSkillList::kEnhance), "활성화");
    EXPECT_TRUE(Enabled(move, CTabSkillList::kEnhance));
    // The empty tab hides every page; the active tab shows its page with its selection again.
    Press(window, CWndSkill::kTabs[4]);
    EXPECT_FALSE(move->isVisible());
    EXPECT_EQ(window->GetCurTabLayer(), nullptr);
    window->MovePanel(5, 0);
    window->MovePanel(-1, 0);
    EXPECT_EQ(window->GetCurTabId(), CWndSkill::kTabs[4]);
}

// The info panel shows the shown level's cost and cool time under the race's caption, the next level on
// its switch, and for a polymorph skill its riding speed in place of both.
TEST_F(SkillWindowTest, TheInfoPanelShowsCostCoolTimeAndAPolymorphsRidingSpeed) {
    struct Shown {
        const char* cost;
        const char* cool;
        bool coolShown, ordinary;
        const char* caption;
    };
    auto check = [](CWndSkillListInfo* info, bool race2, const Shown& expected) {
        const int caption = race2 ? CWndSkillListInfo::kCostCaption2 : CWndSkillListInfo::kCostCaption;
        const int other = race2 ? CWndSkillListInfo::kCostCaption : CWndSkillListInfo::kCostCaption2;
        EXPECT_EQ(Text(info, CWndSkillListInfo::kCost), expected.cost);
        EXPECT_EQ(Text(info, CWndSkillListInfo::kCoolTime), expected.cool);
        EXPECT_EQ(info->GetNodeAt(CWndSkillListInfo::kCoolTime)->isVisible(), expected.coolShown);
        EXPECT_EQ(info->GetNodeAt(CWndSkillListInfo::kOrdinary)->isVisible(), expected.ordinary);
        EXPECT_TRUE(info->GetNodeAt(static_cast<unsigned>(caption))->isVisible());
        EXPECT_FALSE(info->GetNodeAt(static_cast<unsigned>(other))->isVisible());
        EXPECT_EQ(Text(info, caption), expected.caption);
    };
    for (int race : {1, 2}) {
        SCOPED_TRACE(race);
        m_player.SetRace(race);
        const bool race2 = race == 2;
        const char* costCaption = race2 ? "소모 HP" : "소모 MP";
        CWndSkill* window = OpenSkills();
        ASSERT_NE(window, nullptr);
        CTabSkillActive* active = CTabSkillActive::GetInstance();
        ASSERT_NE(active, nullptr);
        CWndSkillListInfo* info = active->GetInfo();
        ASSERT_NE(info, nullptr);
        check(info, race2, {"12", "2.0s", true, true, costCaption}); // Slash at level 2
        Press(info, CWndSkillListInfo::kSwitch);
        EXPECT_EQ(Text(info, CWndSkillListInfo::kLevel), "Lv.3");
        check(info, race2, {"15", "2.5s", true, true, costCaption});
        Press(window, CWndSkill::kTabs[3]);
        CTabSkillMove* move = CTabSkillMove::GetInstance();
        ASSERT_NE(move, nullptr);
        ASSERT_NE(move->GetInfo(), nullptr);
        check(move->GetInfo(), race2, {"0", "0.0s", false, false, "탑승속도"}); // Steed, a polymorph skill
        root->DeleteFrame("CWndSkill");
        host.frames(2, 1.0f / 30);
    }
}

TEST_F(SkillWindowTest, LevelUpChecksBooksGoldPromotionAndLevelInThatOrder) {
    CWndSkill* window = OpenSkills();
    ASSERT_NE(window, nullptr);
    CTabSkillActive* active = CTabSkillActive::GetInstance();
    ASSERT_NE(active, nullptr);
    PropItem* third = CPropItem::GetInstance()->GetPropItem(kSlash + 2);
    PropItem* guard = CPropItem::GetInstance()->GetPropItem(kGuard);
    // Two books asked, one carried.
    CItem book(kBook);
    book.SetId(9);
    book.SetItemNum(1);
    m_player.GetContainer()->GetInventory()->SetItemAt(0, &book);
    EXPECT_FALSE(active->IsSkillLevelUp(third, true));
    EXPECT_EQ(AlertText(), "강화 아이템이 부족합니다.");
    if (auto* box = dynamic_cast<CWndAlert*>(root->FindFrame("CWndAlert"))) box->Delete();
    host.frames(2, 1.0f / 30);
    // Enough books, too little gold: no message box of the later checks.
    CItem more(kBook);
    more.SetId(10);
    more.SetItemNum(1);
    m_player.GetContainer()->GetInventory()->SetItemAt(1, &more);
    CWallet::GetInstance()->SetGold(10);
    EXPECT_FALSE(active->IsSkillLevelUp(third, false));
    CWallet::GetInstance()->SetGold(100000);
    EXPECT_TRUE(active->IsSkillLevelUp(third, false));
    EXPECT_FALSE(active->IsSkillLevelUp(guard, true)) << "level 30 asked of a level-20 player";
    EXPECT_EQ(AlertText(), "레벨이 부족합니다.");
    EXPECT_FALSE(active->IsSkillLevelUp(nullptr, true));
}

TEST_F(SkillWindowTest, ActivatingALevelZeroSkillSendsItsIdAndTheReplyRaisesTheRow) {
    plat::core::Clock::useStepped();
    umbtest::ScriptedServer game;
    ASSERT_TRUE(umbtest::ConnectGameTo(game));
    CWndSkill* window = OpenSkills();
    ASSERT_NE(window, nullptr);
    CTabSkillActive* active = CTabSkillActive::GetInstance();
    ASSERT_NE(active, nullptr);
    PressNode(active->GetRow(2));
    EXPECT_EQ(active->GetSelect(), 2);
    EXPECT_EQ(Caption(active, CTabSkillList::kEnhance), "활성화");
    EXPECT_EQ(Text(active, CTabSkillList::kGold), "100") << "activation costs level 1";
    Press(active, CTabSkillList::kEnhance);
    umbtest::ExpectReceived(game, {{526, {3}}}); // the skill's id: its place in the active list
    // The server raises it: the model first, then the row and the info panel.
    game.sendPacket(526, {3, 1}).delivered();
    CSkill* skill = m_player.GetSkill()->GetActiveSkill(3);
    ASSERT_TRUE(umbtest::waitUntil([&] {
        CNetGameBase::GetInstance()->ReceiveMessage();
        return skill->GetLevel() == 1;
    }));
    EXPECT_EQ(Text(active->GetRow(2), CPanelSkillList::kStep), "강화단계 1 / 3");
    EXPECT_FALSE(active->GetRow(2)->IsLocked());
    ASSERT_NE(active->GetRow(2)->GetIcon(), nullptr);
    EXPECT_EQ(active->GetRow(2)->GetIcon()->GetShaderType(), 0) << "the usable look again";
    EXPECT_EQ(Caption(active, CTabSkillList::kEnhance), "강화");
    EXPECT_EQ(Text(active, CTabSkillList::kGold), "500");
    // The level change plays the info panel's two effects from their start.
    for (int id : CWndSkillListInfo::kEffects) {
        auto* effect = dynamic_cast<FRKParticleNode3D*>(active->GetInfo()->GetNodeAt(static_cast<unsigned>(id)));
        ASSERT_NE(effect, nullptr) << id;
        EXPECT_TRUE(effect->isVisible());
        EXPECT_EQ(effect->GetState(), FRKParticleNode3D::STATE_RUNNING);
    }
    // The server's thread sees the reply taken in before the client hangs up (on a loaded machine it
    // could still be waiting for the acknowledgement, and met a closed connection).
    EXPECT_TRUE(game.waitIdle());
    CNetGameBase::GetInstance()->Disconnect(false);
}

TEST_F(SkillWindowTest, LevelRepliesAreReadWithinTheirBytes) {
    using Handler = void (CNetGame::*)(CAr&, CObj2D*);
    struct Case {
        Handler handler;
        umbtest::Bytes body;
        int active3, passive0;
    };
    // Hand-laid bodies: u8 position, u8 level (524: bool, u8 id); a body cut short changes nothing.
    const Case cases[] = {{&CNetGame::OnIncActiveSkillLevel, {3, 2}, 2, 1},
                          {&CNetGame::OnIncActiveSkillLevel, {3}, 0, 1},
                          {&CNetGame::OnIncPassiveSkillLevel, {0}, 0, 1},
                          {&CNetGame::OnSkillUpdate, {1}, 0, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.body.size());
        m_player.GetSkill()->GetActiveSkill(3)->SetLevel(0);
        m_player.GetSkill()->GetPassiveSkill(0)->SetLevel(1);
        umbtest::BodyReader in{c.body};
        (g_NetGame.*c.handler)(in.ar, nullptr);
        EXPECT_EQ(m_player.GetSkill()->GetActiveSkill(3)->GetLevel(), c.active3);
        EXPECT_EQ(m_player.GetSkill()->GetPassiveSkill(0)->GetLevel(), c.passive0);
    }
}

TEST_F(SkillWindowTest, ASkillBookJumpsToThePageAndRowOfTheSkillItTeaches) {
    CWndSkill* window = OpenSkills();
    ASSERT_NE(window, nullptr);
    // Slash at level 2 asks for no book; its next level with a book does.
    CItem book(kBook);
    EXPECT_TRUE(window->MoveSkillBookPage(&book));
    EXPECT_EQ(window->GetCurTabId(), CWndSkill::kTabs[0]);
    EXPECT_EQ(CTabSkillActive::GetInstance()->GetSelect(), 0);
    CItem saddle(kSteedBook);
    EXPECT_TRUE(window->MoveSkillBookPage(&saddle));
    EXPECT_EQ(window->GetCurTabId(), CWndSkill::kTabs[3]);
    ASSERT_NE(CTabSkillMove::GetInstance(), nullptr);
    CItem nothing(kAura);
    EXPECT_FALSE(window->MoveSkillBookPage(&nothing));
    EXPECT_EQ(window->GetCurTabId(), CWndSkill::kTabs[3]);
}

// A skill book used from its tooltip opens the skill window on the skill it teaches.
TEST_F(SkillWindowTest, ASkillBookUsedFromItsTooltipOpensTheWindowOnItsSkill) {
    CPropItem::GetInstance()->GetPropItem(kSteedBook)->itemKind2 = 961;
    CItem saddle(kSteedBook);
    saddle.SetId(0x61);
    saddle.SetItemNum(1);
    CItem* held = m_player.GetInventory()->SetItemAt(0, &saddle);
    CWndItemTooltip* tooltip = CWndItemTooltip::OpenWindow(3, held, nullptr, nullptr, nullptr);
    ASSERT_NE(tooltip, nullptr);
    ASSERT_NE(tooltip->GetBody(), nullptr);
    tooltip->GetBody()->OnButton_Use(nullptr);
    host.frames(2, 1.0f / 30);
    CWndSkill* window = CWndSkill::GetInstance();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->GetCurTabId(), CWndSkill::kTabs[3]) << "the riding page of the saddle's skill";
    EXPECT_EQ(CWndItemTooltip::GetInstance(), nullptr);
}

TEST_F(SkillWindowTest, TheActivePagesHotKeysMirrorTheShortcutSlotsAndToggleAutoHunting) {
    CShortcutManager* shortcuts = CShortcutManager::GetInstance();
    CShortcut slash;
    slash.m_nType = CShortcut::SHORTCUT_SKILL;
    slash.m_nValue = 0; // the active skill at list position 0
    ASSERT_TRUE(shortcuts->SetAt(2, slash));
    const bool saved = shortcuts->GetAutoHuntCheck(2);
    shortcuts->SetAutoHuntCheck(2, true);
    CWndSkill* window = OpenSkills();
    ASSERT_NE(window, nullptr);
    CTabSkillActive* active = CTabSkillActive::GetInstance();
    ASSERT_NE(active, nullptr);
    EXPECT_TRUE(active->HasHotKeyIcon(2));
    EXPECT_FALSE(active->HasHotKeyIcon(0));
    plat::scene::Node* remove = active->GetNodeAt(CTabSkillList::kRemoveButtons[2]);
    EXPECT_TRUE(remove && remove->isVisible());
    // A tap on the occupied slot toggles its auto-hunt use instead of registering.
    Press(active, CTabSkillList::kSlotButtons[2]);
    EXPECT_FALSE(shortcuts->GetAutoHuntCheck(2));
    Press(active, CTabSkillList::kSlotButtons[2]);
    EXPECT_TRUE(shortcuts->GetAutoHuntCheck(2));
    // The passive page has no hot-key slots.
    Press(window, CWndSkill::kTabs[1]);
    ASSERT_NE(CTabSkillPassive::GetInstance(), nullptr);
    EXPECT_FALSE(CTabSkillPassive::GetInstance()->HasHotKeyIcon(0));
    shortcuts->SetAt(2, CShortcut());
    shortcuts->SetAutoHuntCheck(2, saved);
}

// Closing the skill window marks the new-skill notice seen: its badge stays out until checked again.
TEST_F(SkillWindowTest, ClosingTheWindowMarksTheNewSkillNoticeSeen) {
    CGameNoticeMng* notices = CGameNoticeMng::GetInstance();
    notices->Init();
    notices->SetGameNoticeType(17, GAME_NOTICE_ON);
    ASSERT_NE(OpenSkills(), nullptr);
    EXPECT_EQ(notices->GetGameNoticeType(17), GAME_NOTICE_ON);
    root->DeleteFrame("CWndSkill");
    host.frames(2, 1.0f / 30);
    EXPECT_EQ(notices->GetGameNoticeType(17), GAME_NOTICE_CHECKED);
}

// An empty hot-key slot of the active page opens the registration popup beside it with the slot
// highlighted; it lists the skills the player can use now (row 0: the level-0 and the locked skills are
// left out), and a touch on one registers it and closes the popup, which leaves no slot highlighted.
// Without the HUD's skill panel (no zone) no shortcut changes. Closed without a choice, it leaves no
// highlight either.
TEST_F(SkillWindowTest, AnEmptySlotOpensTheRegistrationPopupWithTheUsableSkills) {
    dir.write("interface/skill/ui_skill_select.bin", umbtest::BuildSprPack(umbtest::GridSprPack(2, 1, 32)));
    CShortcutManager* shortcuts = CShortcutManager::GetInstance();
    ASSERT_NE(OpenSkills(), nullptr);
    CTabSkillActive* active = CTabSkillActive::GetInstance();
    ASSERT_NE(active, nullptr);
    ASSERT_FALSE(active->HasHotKeyIcon(1));
    for (int slot = 0; slot < 8; ++slot) EXPECT_FALSE(active->IsHotKeyEffectShown(slot)) << slot;

    Press(active, CTabSkillList::kSlotButtons[1]);
    host.frames(2, 1.0f / 30);
    CWndSkillRegisterPopup* popup = CWndSkillRegisterPopup::GetInstance();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->GetSlot(), 1);
    EXPECT_EQ(popup->GetListedRows(), std::vector<int>{0});
    EXPECT_TRUE(active->IsHotKeyEffectShown(1));
    EXPECT_FALSE(active->IsHotKeyEffectShown(0));

    ASSERT_NE(popup->GetListedControl(0), nullptr);
    PressNode(popup->GetListedControl(0));
    host.frames(2, 1.0f / 30);
    EXPECT_EQ(CWndSkillRegisterPopup::GetInstance(), nullptr) << "a choice closes the popup";
    EXPECT_FALSE(active->IsHotKeyEffectShown(1));
    EXPECT_EQ(shortcuts->GetAt(1) ? shortcuts->GetAt(1)->m_nType : 0, CShortcut::SHORTCUT_NONE)
        << "no HUD panel, no shortcut";

    Press(active, CTabSkillList::kSlotButtons[3]);
    host.frames(2, 1.0f / 30);
    ASSERT_NE(CWndSkillRegisterPopup::GetInstance(), nullptr);
    EXPECT_TRUE(active->IsHotKeyEffectShown(3));
    root->DeleteFrame("CWndSkillRegisterPopup");
    host.frames(2, 1.0f / 30);
    for (int slot = 0; slot < 8; ++slot) EXPECT_FALSE(active->IsHotKeyEffectShown(slot)) << slot;
}

// A highlight pack whose section plays once stops on its last frame and stays on the page: the page
// keeps showing and hiding it for later registrations.
TEST_F(SkillWindowTest, AHighlightThatPlaysOnceStaysOnThePageAfterItsLastFrame) {
    umbtest::SprPackSpec once = umbtest::GridSprPack(2, 1, 32);
    once.sections[0].playMode = 6; // forwards, ending on the last frame
    dir.write("interface/skill/ui_skill_select.bin", umbtest::BuildSprPack(once));
    ASSERT_NE(OpenSkills(), nullptr);
    CTabSkillActive* active = CTabSkillActive::GetInstance();
    ASSERT_NE(active, nullptr);
    Press(active, CTabSkillList::kSlotButtons[2]);
    host.frames(60, 1.0f / 30); // two seconds: the section's two frames are long over
    ASSERT_NE(CWndSkillRegisterPopup::GetInstance(), nullptr);
    EXPECT_TRUE(active->IsHotKeyEffectShown(2));
    root->DeleteFrame("CWndSkillRegisterPopup");
    host.frames(2, 1.0f / 30);
    EXPECT_FALSE(active->IsHotKeyEffectShown(2));
    Press(active, CTabSkillList::kSlotButtons[2]);
    host.frames(2, 1.0f / 30);
    EXPECT_TRUE(active->IsHotKeyEffectShown(2)) << "shown again for the next registration";
    root->DeleteFrame("CWndSkillRegisterPopup");
    host.frames(2, 1.0f / 30);
}

// The window's three shop buttons open the cash shop on its list tab.
TEST_F(SkillWindowTest, TheShopButtonsOpenTheCashShopOnItsListTab) {
    std::vector<umbtest::UiWindow> windows = umbtest::SkillLayouts();
    windows.push_back(umbtest::MessageBoxLayout());
    for (const umbtest::UiWindow& window : umbtest::ShopLayouts()) windows.push_back(window);
    WriteLayouts(windows);
    for (int button : {CWndSkill::kShopRubyHelp, CWndSkill::kShopGold, CWndSkill::kShopRuby}) {
        SCOPED_TRACE(button);
        CWndSkill* window = OpenSkills();
        ASSERT_NE(window, nullptr);
        Press(window, button);
        host.frames(2, 1.0f / 30);
        CWndCashShop* shop = CWndCashShop::GetInstance();
        ASSERT_NE(shop, nullptr);
        EXPECT_EQ(shop->GetSelectedTab(), CWndCashShop::kTabMoney);
        root->DeleteFrame("CWndCashShop");
        root->DeleteFrame("CWndSkill");
        host.frames(2, 1.0f / 30);
    }
}

// A newly usable skill from the third row on badges its row, and the first hot-key slot that shows no
// skill while such a row waits; once the skill is marked seen both badges go out.
TEST_F(SkillWindowTest, ANewSkillBadgesItsRowAndTheFirstEmptyHotKeySlot) {
    WriteImage("interface/badge/badge_num02.png", 16, 16);
    m_player.GetSkill()->GetActiveSkill(3)->SetLevel(1); // row 2: usable, not seen
    CShortcutManager* shortcuts = CShortcutManager::GetInstance();
    CShortcut slash;
    slash.m_nType = CShortcut::SHORTCUT_SKILL;
    slash.m_nValue = 0; // slot 0 shows the first row's skill
    ASSERT_TRUE(shortcuts->SetAt(0, slash));
    CWndSkill* window = OpenSkills();
    ASSERT_NE(window, nullptr);
    CTabSkillActive* active = CTabSkillActive::GetInstance();
    ASSERT_NE(active, nullptr);
    auto badge = [](plat::scene::Node* node) {
        auto* control = dynamic_cast<CBaseControl*>(node);
        return control ? control->GetBadge() : nullptr;
    };
    auto count = [&](plat::scene::Node* node) {
        CBadge* shown = badge(node);
        return shown && shown->isVisible() ? shown->GetCount() : 0;
    };
    for (int row = 0; row < 3; ++row) {
        SCOPED_TRACE(row);
        CBadge* mark = badge(active->GetRow(row));
        ASSERT_NE(mark, nullptr) << "every row has its count badge";
        EXPECT_EQ(mark->getLocalZOrder(), 10);
        EXPECT_EQ(count(active->GetRow(row)), row == 2 ? 1 : 0);
    }
    for (int slot = 0; slot < 8; ++slot) {
        SCOPED_TRACE(slot);
        plat::scene::Node* button = active->GetNodeAt(static_cast<unsigned>(CTabSkillList::kSlotButtons[slot]));
        ASSERT_NE(badge(button), nullptr);
        EXPECT_EQ(badge(button)->getLocalZOrder(), 10);
        EXPECT_EQ(count(button), slot == 1 ? 1 : 0) << "slot 0 shows a skill: slot 1 is the first empty one";
    }
    // Registered (no HUD panel: only marked seen), the skill badges nothing more.
    active->RegisterShortcut(2, 1);
    EXPECT_EQ(count(active->GetRow(2)), 0);
    for (int slot = 0; slot < 8; ++slot)
        EXPECT_EQ(count(active->GetNodeAt(static_cast<unsigned>(CTabSkillList::kSlotButtons[slot]))), 0) << slot;
    shortcuts->SetAt(0, CShortcut());
}

// The auto-hunt checks take the saved flags and are not touchable themselves (the slot button toggles
// them); the remove buttons draw over the slots and the checks over them.
TEST_F(SkillWindowTest, TheAutoHuntChecksFollowTheSavedFlagsAndAreNotTouchable) {
    CShortcutManager* shortcuts = CShortcutManager::GetInstance();
    CShortcut slash;
    slash.m_nType = CShortcut::SHORTCUT_SKILL;
    slash.m_nValue = 0;
    ASSERT_TRUE(shortcuts->SetAt(4, slash));
    const bool saved = shortcuts->GetAutoHuntCheck(4);
    shortcuts->SetAutoHuntCheck(4, false);
    ASSERT_NE(OpenSkills(), nullptr);
    CTabSkillActive* active = CTabSkillActive::GetInstance();
    ASSERT_NE(active, nullptr);
    for (int slot = 0; slot < 8; ++slot) {
        SCOPED_TRACE(slot);
        auto* check =
            dynamic_cast<CCheckControl*>(active->GetNodeAt(static_cast<unsigned>(CTabSkillList::kAutoChecks[slot])));
        ASSERT_NE(check, nullptr);
        EXPECT_FALSE(check->GetEnabled());
        EXPECT_EQ(check->getLocalZOrder(), 4);
        EXPECT_EQ(active->GetNodeAt(static_cast<unsigned>(CTabSkillList::kRemoveButtons[slot]))->getLocalZOrder(), 3);
    }
    auto* check = dynamic_cast<CCheckControl*>(active->GetNodeAt(static_cast<unsigned>(CTabSkillList::kAutoChecks[4])));
    EXPECT_TRUE(check->isVisible());
    EXPECT_FALSE(check->GetCheck()) << "the saved flag of slot 4 is off";
    PressNode(check);
    EXPECT_FALSE(check->GetCheck()) << "a touch on the check itself changes nothing";
    EXPECT_FALSE(shortcuts->GetAutoHuntCheck(4));
    Press(active, CTabSkillList::kSlotButtons[4]);
    EXPECT_TRUE(check->GetCheck());
    EXPECT_TRUE(shortcuts->GetAutoHuntCheck(4));
    shortcuts->SetAt(4, CShortcut());
    shortcuts->SetAutoHuntCheck(4, saved);
}

// The page's level-up effect waits stopped and drawn over the page's nodes; a level whose record asks
// for skill books plays it from its start, any other level change leaves it.
TEST_F(SkillWindowTest, ALevelBoughtWithSkillBooksPlaysThePagesLevelUpEffect) {
    ASSERT_NE(OpenSkills(), nullptr);
    CTabSkillActive* active = CTabSkillActive::GetInstance();
    ASSERT_NE(active, nullptr);
    FRKParticleNode3D* effect = active->GetLevelUpEffect();
    ASSERT_NE(effect, nullptr);
    EXPECT_FALSE(effect->isVisible());
    EXPECT_FALSE(effect->IsAutoRemove());
    EXPECT_EQ(effect->getLocalZOrder(), 1);
    const struct {
        umbtest::Bytes body; // 526: u8 the skill's id, u8 its new level
        bool plays;
    } cases[] = {{{3, 1}, false}, {{0, 3}, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.body[0]));
        effect->Stop();
        umbtest::BodyReader in{c.body};
        g_NetGame.OnIncActiveSkillLevel(in.ar, nullptr);
        EXPECT_EQ(effect->isVisible(), c.plays) << "a stopped effect is hidden, a started one shown";
    }
}

// The player's uses of items and skills through the one executer: what the game server receives, what
// the player is told, and what the command queue holds.
#include "combat/CoolTime.h"
#include "core/Registered.h"
#include "data/LocalText.h"
#include "data/PropItem.h"
#include "data/PropQuickSetting.h"
#include "data/Script.h"
#include "features/PropLevelTable.h"
#include "hud/SkillShortcut.h"
#include "item/Container.h"
#include "item/Item.h"
#include "item_road_fixture.h"
#include "itemuse/ItemExecuter.h"
#include "itemuse/NetMsgItem.h"
#include "social/ChatManager.h"
#include "support/ChatLines.h"
#include "support/FeatureTableWriter.h"
#include "support/ItemFixtures.h"
#include "support/QuestTableWriter.h"
#include "system/WndNoticeSystem.h"
#include "ui/WndAlert.h"
#include "world/Action.h"
#include "world/IdMgr.h"
#include "world/MoverCommand.h"
#include "world/PlayerBot.h"
#include "world/PlayerQuests.h"
#include "world/Skill.h"
#include "world/User2D.h"
#include "world/UserAddInfo.h"
#include "world/Wallet.h"
#include "world/World.h"
#include "world/Zone2D.h"

using namespace nettest;
namespace items = umbtest::items;

namespace {

constexpr int kHp = 10, kMaxHp = 8, kFreeze = 13;

class ItemExecuterTest : public ItemRoadTest {
protected:
    void SetUp() override {
        ItemRoadTest::SetUp();
        CContainer* c = m_player.GetContainer();
        for (int n = 0; n < CContainer::kPackCount; ++n) c->GetBag(n)->SetPackSize(CContainer::kLoginPackSizes[n]);
        c->GetInventory()->SetPackCount(30);
        m_player.SetId(0x7000);
        m_player.SetLevel(40);
        m_player.SetClass(1);
        m_player.GetAttr()->SetCurValue(kMaxHp, 500);
        m_player.GetAttr()->SetCurValue(kHp, 300);
        // The player was made before the stepped clock started: its freeze ends now, not later.
        m_player.GetAttr()->SetFreezingTime(0);
        m_player.ApplyActiveObj();
        CIdMgr::GetInstance()->Add(&m_player);
        // The chat shows lines only in a zone.
        CWorld::GetInstance()->SetActZone(&m_zone);
    }
    void TearDown() override {
        CItemExecuter::DestroyInstance();
        CIdMgr::DestroyInstance();
        CObj2D::ClearActiveObj();
        CWorld::GetInstance()->SetActZone(nullptr);
        for (const char* window : {"CWndAlert", "CWndNoticeSystem"}) CRootLayer::GetInstance()->DeleteFrame(window);
        CChatManager::DestroyInstance();
        CPlayerBot::DestroyInstance();
        CCoolTime::DestroyInstance();
        CWallet::GetInstance()->SetSoul(0);
        ItemRoadTest::TearDown();
    }
    static PropItem& Prop(int index) { return *CItem(index).GetProp(); }
    CItem* Put(int pack, int slot, int index, unsigned id, int count = 1) {
        CItem item(index);
        item.SetId(id);
        item.SetItemNum(count);
        return m_player.GetContainer()->GetBag(pack)->SetItemAt(slot, &item);
    }
    static std::vector<std::string> Notices() {
        std::vector<std::string> texts;
        if (CWndNoticeSystem* window = CWndNoticeSystem::GetInstance())
            for (const auto& notice : window->GetNotices()) texts.push_back(notice.strText);
        return texts;
    }
    static std::vector<std::string> ChatLines() {
        std::vector<std::string> texts;
        for (const auto& line : umbtest::ChatLinesOf(CHAT_SYSTEM)) texts.push_back(line.strText);
        return texts;
    }
    static std::string AlertText() {
        CWndAlert* alert = CWndAlert::GetInstance();
        return alert ? alert->GetText() : std::string();
    }
    CItemExecuter& Use() { return *CItemExecuter::GetInstance(); }

    CZone2D m_zone;
    CUser2D m_player;
};

// What the field's rules would say of a monster, and of another player the rules let the player
// attack or not.
template <class Base> struct Fixed : Base {
    explicit Fixed(bool attackable) : m_bAttackable(attackable) {
        this->GetAttr()->SetCurValue(kHp, 100);
        this->GetAttr()->SetCurValue(kMaxHp, 100);
    }
    bool IsAttackable() const override { return m_bAttackable; }
    bool m_bAttackable;
};

// A potion that gives hit points back, used from its bag slot.
void MakeHealingPotion() {
    PropItem& potion = *CItem(items::kPotion).GetProp();
    potion.useTarget = 1;
    potion.itemKind2 = 14;
    potion.attrModif[0].nAttribute = kHp;
}

} // namespace

TEST_F(ItemExecuterTest, RefusedItemUsesSendNothingAndTellThePlayerWhy) {
    ConnectGame();
    MakeHealingPotion();
    Prop(items::kRing).reqLevel = 60;
    Prop(items::kCard).useTarget = 0;
    Prop(items::kCard).itemKind2 = 742; // a kind the player may use
    Prop(items::kPotion20).reqLevel = 60;
    CItem* potion = Put(CContainer::kInventory, 0, items::kPotion, 0x9001, 5);
    CItem* ring = Put(CContainer::kInventory, 1, items::kRing, 0x9002);
    CItem* card = Put(CContainer::kInventory, 2, items::kCard, 0x9003);
    CItem* strong = Put(CContainer::kInventory, 3, items::kPotion20, 0x9004);
    struct Case {
        const char* what;
        std::function<void()> before;
        CItem* item;
        bool showRefusal;
        std::vector<std::string> notices;
    };
    const Case cases[] = {
        {"no item", [] {}, nullptr, true, {}},
        {"a frozen player", [&] { m_player.GetAttr()->SetCurValue(kFreeze, 1); }, potion, true, {}},
        {"equipment the player is too low for", [] {}, ring, true, {"장착이 불가능합니다"}},
        {"a potion the player is too low for", [] {}, strong, true, {"사용이 불가능합니다"}},
        {"... without showing refusals", [] {}, strong, false, {}},
        {"an identified item of target type 0", [] {}, card, true, {"지금은 사용할 수 없는 아이템 입니다."}},
        {"a healing potion at full hit points",
         [&] { m_player.GetAttr()->SetCurValue(kHp, 500); },
         potion,
         true,
         {LocalText("현재 %s가 최대치입니다.", CScript::GetAttribute(kHp).c_str())}},
        {"... while auto-hunting: silent",
         [&] {
             m_player.GetAttr()->SetCurValue(kHp, 500);
             CPlayerBot::GetInstance()->SetAutoHunt(true);
         },
         potion,
         true,
         {}},
        {"a potion whose cool time runs", [] { CCoolTime::GetInstance()->SetTimer(14, 5); }, potion, true, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CRootLayer::GetInstance()->DeleteFrame("CWndNoticeSystem");
        c.before();
        Use().UseItem(c.item, c.showRefusal, false, 0);
        EXPECT_EQ(Notices(), c.notices);
        m_player.GetAttr()->SetCurValue(kFreeze, 0);
        m_player.GetAttr()->SetCurValue(kHp, 300);
        CPlayerBot::GetInstance()->SetAutoHunt(false);
        CCoolTime::GetInstance()->ClearAllTimer();
    }
    // Only the last request reaches the server: none of the refused uses sent anything before it (the
    // auto-hunting options, 953, go out when auto-hunting is switched on).
    game.expectPacket(953).expectPacket(584, Body().u16(items::kPotion));
    CNetMsgItem::GetInstance()->SendUseItemIndex(items::kPotion);
    EXPECT_TRUE(Settle(game));
}

TEST_F(ItemExecuterTest, EquipmentMovesBetweenTheBagAndTheBodyAndABindingItemAsksFirst) {
    ConnectGame();
    CItem* sword = Put(CContainer::kInventory, 4, items::kSword, 0x9101);
    CItem* ring = Put(CContainer::kInventory, 5, items::kRing, 0x9102);
    ring->SetBelongingType(2); // binds when worn
    // 531: u32 item id | i16 count (the whole stack) | u8 from pack | u8 to pack | u8 slot.
    game.expectPacket(531, Body().u32(0x9101).i16(1).u8(1).u8(0).u8(15))
        .expectPacket(531, Body().u32(0x9102).i16(1).u8(1).u8(0).u8(12));
    Use().UseItem(sword, true, false, 15);
    EXPECT_TRUE(AlertText().empty()) << "an unbound sword goes on at once";

    Use().UseItem(ring, true, false, 12);
    EXPECT_EQ(AlertText(), "해당 장비는 착용 시 귀속됩니다. 귀속 시 경매장 거래가 불가능합니다.\n사용하시겠습니까?");
    Press(CWndAlert::ALERT_NO);
    Use().UseItem(ring, true, false, 12);
    Press(CWndAlert::ALERT_YES);
    EXPECT_TRUE(Settle(game)) << "the sword, then the ring after its Yes; the No sent nothing";
}

TEST_F(ItemExecuterTest, TheEquipChecksSayWhatDoesNotFit) {
    CItem* sword = Put(CContainer::kInventory, 0, items::kSword, 0x9201);
    struct Case {
        const char* what;
        std::function<void(PropItem&)> setup;
        bool fits;
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {"fits", [](PropItem&) {}, true, {}},
        {"level", [](PropItem& p) { p.reqLevel = 41; }, false, {"레벨이 맞지 않습니다."}},
        {"race", [](PropItem& p) { p.reqRace = 2; }, false, {"종족이 맞지 않습니다."}},
        {"class", [](PropItem& p) { p.reqClass1 = 3; }, false, {"직업이 맞지 않습니다."}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PropItem& prop = Prop(items::kSword);
        const PropItem saved = prop;
        c.setup(prop);
        CChatManager::GetInstance()->ClearAllList();
        EXPECT_EQ(Use().CheckAbility(sword, true), c.fits);
        EXPECT_EQ(ChatLines(), c.lines);
        EXPECT_EQ(Use().canEquipItem(sword), c.fits);
        prop = saved;
    }
}

TEST_F(ItemExecuterTest, ADamageCrystalInASocketSwitchesOnEachUse) {
    ConnectGame();
    Prop(items::kDamageCrystal).useTarget = 1;
    CItem* sword = Put(CContainer::kInventory, 0, items::kSword, 0x9301);
    sword->SetPackSize(3);
    CItem crystal(items::kDamageCrystal);
    crystal.SetId(0x9302);
    CItem* docked = sword->SetItemAt(1, &crystal);
    ASSERT_NE(docked, nullptr);
    ASSERT_TRUE(docked->IsDockedSocket());
    game.expectPacket(347, Body().u32(0x9302).b(true)).expectPacket(347, Body().u32(0x9302).b(false));
    Use().UseItem(docked, true, false, 0);
    EXPECT_TRUE(docked->IsDamageCrystalEnable());
    Use().UseItem(docked, true, false, 0);
    EXPECT_FALSE(docked->IsDamageCrystalEnable());
    EXPECT_TRUE(Settle(game));
}

TEST_F(ItemExecuterTest, ACrystalStackGoesIntoASocketWholeOnlyWhenASlotIsFree) {
    ConnectGame();
    Prop(items::kDamageCrystal).socketKind[0] = 8;
    CItem* sword = Put(CContainer::kInventory, 0, items::kSword, 0x9401);
    sword->SetPackSize(2);
    CItem* full = Put(CContainer::kInventory, 1, items::kSword, 0x9402);
    full->SetPackSize(2);
    CItem gem(items::kGem);
    gem.SetId(0x9403);
    full->SetItemAt(1, &gem);
    CItem* stack = Put(CContainer::kInventory, 2, items::kDamageCrystal, 0x9404, 5);
    CItem* single = Put(CContainer::kInventory, 3, items::kDamageCrystal, 0x9405, 1);
    // 567: u32 target id | u32 socket item id | i16 count | u8 socket (255: any).
    game.expectPacket(567, Body().u32(0x9401).u32(0x9404).i16(5).u8(255))
        .expectPacket(567, Body().u32(0x9401).u32(0x9405).i16(1).u8(255));
    EXPECT_FALSE(Use().UseItemToTargetItem(sword, stack, false));
    EXPECT_FALSE(Use().UseItemToTargetItem(full, stack, false)) << "no free socket: nothing is sent";
    EXPECT_FALSE(Use().UseItemToTargetItem(sword, single, false));
    EXPECT_TRUE(Settle(game));
}

TEST_F(ItemExecuterTest, ATimeItemAsksBeforeItsPeriodStarts) {
    ConnectGame();
    Prop(items::kTicket).useTarget = 1;
    CItem* ticket = Put(CContainer::kInventory, 0, items::kTicket, 0x9501);
    game.expectPacket(2456, Body().u32(0x9501));
    Use().UseItem(ticket, true, false, 0);
    EXPECT_EQ(AlertText(), "시간제 아이템을 이용하시겠습니까?\r만료시간 동안 해당 아이템을 사용할 수 있습니다.");
    Press(CWndAlert::ALERT_YES);
    EXPECT_TRUE(Settle(game));
}

TEST_F(ItemExecuterTest, SkillsQueueWithTheirTargetByTheirTargetType) {
    // Records of the sample table stand for skills: the executer reads their target type.
    Prop(items::kCard).useTarget = 1;    // on oneself
    Prop(items::kScroll).useTarget = 2;  // in a direction
    Prop(items::kCrystal).useTarget = 3; // on an object
    Prop(items::kCrystal).goodDeed = -1; // harmful: it stays on its target
    Fixed<CMover2D> monster(true);
    monster.SetContentType(CONTENT_MONSTER);
    monster.SetId(0x7001);
    CIdMgr::GetInstance()->Add(&monster);
    m_player.SetDir(3);
    CMoverCommand* command = m_player.GetCommand();
    auto queued = [&] {
        std::vector<std::string> args;
        const CAction* action = command->GetPrimaryAction();
        if (!action || action->GetType() != CAction::TYPE_SKILL) return args;
        for (int i = 0; i < action->GetActionArgSize(); ++i) {
            const CActionArg& arg = action->GetActionArgAt(i);
            args.push_back(std::to_string(arg.GetKind()) + ":" +
                           std::to_string(arg.IsObjId() ? static_cast<int>(arg.GetObjId()) : arg.GetValue()));
        }
        return args;
    };
    struct Case {
        const char* what;
        int index;
        std::vector<std::string> args;
        bool waits;
    };
    const Case cases[] = {
        {"a self skill: the skill alone", items::kCard, {"3:400"}, false},
        {"a direction skill: the facing direction times 22.5", items::kScroll, {"3:403", "5:67"}, false},
        {"an object skill waits for its target", items::kCrystal, {}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        command->InitCommand();
        CActionArg skill;
        skill.SetSkillIndex(c.index);
        EXPECT_TRUE(Use().UseSkillWithArg(skill, false));
        EXPECT_EQ(queued(), c.args);
        EXPECT_EQ(Use().IsRequireTarget(), c.waits);
        EXPECT_EQ(Use().GetRequireTargetIndex(), c.waits ? c.index : 0);
        if (!c.waits) continue;
        // The target completes it: the skill, then the object.
        EXPECT_TRUE(Use().UseSkillToTargetWithThing(&monster, skill, false));
        EXPECT_EQ(queued(), (std::vector<std::string>{"3:401", "1:28673"}));
        EXPECT_FALSE(Use().IsRequireTarget());
    }
    // A cool time refuses the skill and leaves the queue alone.
    command->InitCommand();
    Prop(items::kCard).itemKind2 = 70;
    CCoolTime::GetInstance()->SetTimer(70, 3);
    CActionArg skill;
    skill.SetSkillIndex(items::kCard);
    EXPECT_FALSE(Use().UseSkillWithArg(skill, false));
    EXPECT_TRUE(queued().empty());
    CCoolTime::GetInstance()->ClearAllTimer();
    CIdMgr::GetInstance()->RemoveKey(monster.GetId());
}

TEST_F(ItemExecuterTest, AFriendlySkillGoesToThePlayerUnlessItsTargetIsAPlayerItMayHelp) {
    PropItem& heal = Prop(items::kCard);
    heal.goodDeed = 1;
    heal.useTarget = 3;
    Fixed<CMover2D> monster(true);
    monster.SetContentType(CONTENT_MONSTER);
    Fixed<CUser2D> friendPlayer(false), rival(true);
    struct Case {
        const char* what;
        CCtrl2D* target;
        std::function<void(PropItem&)> setup;
        const CCtrl2D* expected;
    };
    const Case cases[] = {
        {"a monster", &monster, [](PropItem&) {}, &m_player},
        {"a player it may not attack", &friendPlayer, [](PropItem&) {}, &friendPlayer},
        {"a player it may attack, outside the party", &rival, [](PropItem&) {}, &m_player},
        {"a harmful skill keeps its target", &monster, [](PropItem& p) { p.goodDeed = -1; }, &monster},
        {"an attack style that keeps its target", &monster, [](PropItem& p) { p.attackStyle = 4; }, &monster},
        {"a self skill on a player goes to the user", &friendPlayer, [](PropItem& p) { p.useTarget = 1; }, &m_player},
        {"no target", nullptr, [](PropItem&) {}, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const PropItem saved = heal;
        c.setup(heal);
        EXPECT_EQ(Use().ChangeTarget(&m_player, c.target, &heal), c.expected);
        heal = saved;
    }
}

TEST_F(ItemExecuterTest, AnEffectOfTheSameSeriesAlreadyOnAsksFirstAndNoLeavesEverythingAsItWas) {
    // A potion whose timed effect adds up with one already on (overlap mode 1), and that effect.
    PropItem& potion = Prop(items::kPotion);
    potion.useTarget = 1;
    potion.itemKind2 = 77;
    potion.buffTime = 60;
    potion.buffTimeStack = 1;
    Prop(items::kPotion20).itemKind2 = 77;
    m_player.GetBuff()->Add(items::kPotion20, 30.0f);
    CItem* stack = Put(CContainer::kInventory, 0, items::kPotion, 0x9601, 4);
    Use().UseItem(stack, true, false, 0);
    EXPECT_EQ(AlertText(), "아이템 사용 시 같은 계열의 효과에 시간이 누적됩니다. \n사용하시겠습니까?");
    Press(CWndAlert::ALERT_NO);
    EXPECT_EQ(stack->GetItemNum(), 4);
    EXPECT_FALSE(Use().IsRequireTarget());
    // Without the effect on, the potion goes without a question.
    ClearAlert();
    m_player.GetBuff()->Clear();
    Use().UseItem(stack, true, false, 0);
    EXPECT_TRUE(AlertText().empty());
}

// The skill panel's automatic use of the quick-slot settings, once a second of its updates' time: a
// cool-time setting uses its potion whenever the group has cooled, a buff setting its item once (until a
// buff of its kind has been on the player); in a town nothing is used. Judged on the uses the server hears.
TEST_F(ItemExecuterTest, TheQuickSlotsAutoUseTakesItsItemsOnceASecondOutsideTowns) {
    ConnectGame();
    MakeHealingPotion();
    constexpr int kBuffKind = 743;
    Prop(items::kDummy).useTarget = 1;
    Put(CContainer::kInventory, 0, items::kPotion, 0x9001, 5);
    Put(CContainer::kInventory, 1, items::kDummy, 0x9002, 5);
    // Setting 1: potions of group 14 by cool time; setting 2: items of kind 743 by buff.
    m_dir.write("configure/propquicksetting.dat",
                umbtest::BuildQuickSettingFile({{1, 14, true, 1}, {2, kBuffKind, true, 2}}));
    CPropQuickSetting::GetInstance()->SetFileName("configure/propquicksetting.dat");
    ASSERT_TRUE(CPropQuickSetting::GetInstance()->Load());
    CUserAddInfo* info = CUserAddInfo::GetInstance();
    info->SetQuickInfo(0, items::kPotion, 14);
    info->SetQuickAuto(0, true);
    info->SetQuickInfo(1, items::kDummy, kBuffKind);
    info->SetQuickAuto(1, true);
    CZoneInstance field(&m_zone);
    m_zone.SetZoneInstance(&field);
    m_player.SetZone(&m_zone);
    auto* panel = static_cast<CSkillShortcut*>(CSkillShortcut::CreateObject());
    ASSERT_NE(panel, nullptr);
    CSkillShortcut::m_fQuickSlotClock = 0;
    // A run comes once the gathered time has reached a second.
    auto second = [&] {
        panel->OnUpdateQuickSlot(0.5f);
        panel->OnUpdateQuickSlot(0.6f);
        panel->OnUpdateQuickSlot(0.1f);
    };
    // 585: u8 n | the item (kind 2, u32 id).
    const umbtest::Bytes potion = Body().u8(1).u8(2).u32(0x9001), buffItem = Body().u8(1).u8(2).u32(0x9002);
    game.expectPacket(585, potion).expectPacket(585, buffItem).expectPacket(585, potion);
    panel->OnUpdateQuickSlot(0.5f);
    panel->OnUpdateQuickSlot(0.4f);
    second();
    EXPECT_TRUE(panel->IsQuickItemKind2(kBuffKind)) << "the buff item waits for its buff";
    second(); // the potion again, not the buff item
    CCoolTime::GetInstance()->SetTimer(14, 5);
    second(); // the potion's group cools: nothing
    CCoolTime::GetInstance()->ClearAllTimer();
    field.m_dwZoneFlags = 4; // a town: nothing
    second();
    // A request sent after them marks the end: nothing else went before it.
    game.expectPacket(584, Body().u16(items::kPotion));
    CNetMsgItem::GetInstance()->SendUseItemIndex(items::kPotion);
    EXPECT_TRUE(Settle(game));

    panel->release();
    m_player.SetZone(nullptr);
    m_zone.SetZoneInstance(nullptr);
    CUserAddInfo::DestroyInstance();
    CPropQuickSetting::DestroyInstance();
}

TEST_F(ItemExecuterTest, ASoulItemIsRefusedWhileTheWalletHoldsAllTheSoulItMay) {
    ConnectGame();
    // The level table gives the player's level a row: a soul maximum of 20.
    m_dir.write("configure/propleveltable.dat", umbtest::BuildLevelTableFile(umbtest::SampleLevelTableFile(50)));
    CPropLevelTable::GetInstance()->SetFileName("configure/propleveltable.dat");
    ASSERT_TRUE(CPropLevelTable::GetInstance()->Load());
    Prop(items::kDummy).useTarget = 1;
    Prop(items::kDummy).itemKind2 = 741;
    CItem* stone = Put(CContainer::kInventory, 0, items::kDummy, 0x9005, 5);
    struct Case {
        uint64_t soul;
        std::vector<std::string> notices;
    };
    const Case cases[] = {
        {20, {"더이상 소울을 획득할 수 없습니다."}}, {25, {"더이상 소울을 획득할 수 없습니다."}}, {19, {}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.soul);
        CRootLayer::GetInstance()->DeleteFrame("CWndNoticeSystem");
        CWallet::GetInstance()->SetSoul(c.soul);
        Use().UseItem(stone, true, false, 0);
        EXPECT_EQ(Notices(), c.notices);
    }
    // 585: u8 n | the item (kind 2, u32 id): only the use below the maximum reaches the server.
    game.expectPacket(585, Body().u8(1).u8(2).u32(0x9005));
    EXPECT_TRUE(Settle(game));
}

namespace {

int g_equipTabRefreshes = 0;

// The quest tracker, noting the move buttons the skills take from it.
struct CTrackerQuests final : CNoPlayerQuests {
    bool HasTracker() override { return true; }
    void DeleteMoveBtn() override { ++moveButtons; }
    int moveButtons = 0;
};

} // namespace

// After an item's use is sent or asked about (the bag and the equip routes) the open equipment tab
// redraws the bag; a refused use redraws nothing. A skill used without a target to wait for takes the
// quest tracker's move button away.
TEST_F(ItemExecuterTest, AnItemUseRedrawsTheEquipmentTabAndASkillTakesTheTrackersMoveButton) {
    CNetMsgItem::Hooks& hooks = CNetMsgItem::GetHooks();
    const auto kept = hooks.pfnItemUsed;
    g_equipTabRefreshes = 0;
    hooks.pfnItemUsed = [] { ++g_equipTabRefreshes; };
    Prop(items::kPotion).useTarget = 1;
    CItem* potion = Put(CContainer::kInventory, 0, items::kPotion, 0x9201, 3);
    CItem* sword = Put(CContainer::kInventory, 1, items::kSword, 0x9202);
    Use().UseItem(potion, true, false, 0);
    EXPECT_EQ(g_equipTabRefreshes, 1) << "the bag route";
    Use().UseItem(sword, true, false, 15);
    EXPECT_EQ(g_equipTabRefreshes, 2) << "the equip route";
    m_player.GetAttr()->SetCurValue(kFreeze, 1);
    Use().UseItem(potion, true, false, 0);
    EXPECT_EQ(g_equipTabRefreshes, 2) << "a frozen player's use is refused before anything";
    m_player.GetAttr()->SetCurValue(kFreeze, 0);
    hooks.pfnItemUsed = kept;

    CTrackerQuests quests;
    IPlayerQuests* keptQuests = CRegistered<IPlayerQuests>::Find();
    SetPlayerQuests(&quests);
    Prop(items::kCard).useTarget = 1; // on oneself: no target to wait for
    m_player.GetSkill()->AddActiveSkill(items::kCard, 1);
    CSkill* skill = m_player.GetSkill()->GetActiveSkill(0);
    ASSERT_NE(skill, nullptr);
    EXPECT_TRUE(Use().UseSkill(skill, false));
    EXPECT_EQ(quests.moveButtons, 1);
    SetPlayerQuests(keptQuests);
    m_player.GetSkill()->Clear();
}

// Who the local player may attack, pick and hunt, by zone kind, kind of mover and the PvP rules; and
// how a control plays the hits the server decided: the queued results of a slot when the attack lands,
// damage numbers, knockback, fragments and death.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <tuple>
#include <vector>

#include "combat/ReservedTrigger.h"
#include "core/ResourcePath.h"
#include "data/PropItem.h"
#include "data/PropManager.h"
#include "data/PropMover.h"
#include "dungeon/Labyrinth.h"
#include "effects/HitEffect.h"
#include "features/PropDestroyedSanctuary.h"
#include "guild/Guild.h"
#include "platform/core/clock.h"
#include "pvp/OneOnOneMatchInfo.h"
#include "render/ModelManager2D.h"
#include "render/ShaderSprite.h"
#include "resource/SprPack.h"
#include "shell/ClientOption.h"
#include "social/Party.h"
#include "support/FeatureTableWriter.h"
#include "support/SpriteDatWriter.h"
#include "support/SpriteFixtures.h"
#include "support/TableWriter.h"
#include "support/TempDir.h"
#include "world/AIMsg.h"
#include "world/AttrCtrl.h"
#include "world/HitDisplay.h"
#include "world/IdMgr.h"
#include "world/User2D.h"
#include "world/Zone2D.h"

using namespace umbtest;

namespace {

constexpr uint16_t kPlayerIndex = 1, kMonster = 10, kKinMonster = 11, kHellGarden = 12, kNpc = 20, kRaceless = 13,
                   kGuard = 21;
constexpr int kSlayer = 1, kVampire = 2;

MoverRecord Record(int index, unsigned char race, unsigned char kind, int ctrlKind = 0) {
    MoverRecord record;
    record.prop.index = index;
    record.prop.race = race;
    record.prop.moverKind = kind;
    record.prop.handlingType = 1;
    record.prop.ctrlKind = ctrlKind;
    record.prop.attrValue8 = 100;
    record.ids.name = static_cast<uint32_t>(index);
    return record;
}

// Every damage number, label and hit effect shown, as text.
struct RecordingDisplay : CHitDisplay {
    std::vector<std::string> shown;
    void AddHit(const CVector3&, int damage, bool onOther, int, unsigned colour, bool, int sub, bool) override {
        shown.push_back("hit " + std::to_string(damage) + (onOther ? " other" : " own") + " colour " +
                        std::to_string(colour) + " sub " + std::to_string(sub));
    }
    void AddCritical(const CVector3&, bool, unsigned, bool, bool) override { shown.push_back("critical"); }
    void AddMiss(const CVector3&, bool, unsigned, bool, bool) override { shown.push_back("miss"); }
    void AddHitSfx(int sfx, CCtrl2D*, CCtrl2D*) override { shown.push_back("sfx " + std::to_string(sfx)); }
};

// A mover that counts the hit reports it would send.
template <class Base> struct Reporting : Base {
    using Base::Base;
    std::vector<std::pair<unsigned, int>> reports;
    void OnSendHit(unsigned selectId, int slot) override { reports.push_back({selectId, slot}); }
};

// The stepped clock runs before the movers are built: their timers start on it.
struct SteppedClock {
    SteppedClock() { plat::core::Clock::useStepped(); }
};

// A mover table and model catalogue, a zone whose kind each case sets, the local player (a slayer of
// level 20), a monster, a monster of the player's race, a hell-garden monster, a peaceful NPC, a monster
// of no race and a second player, all registered and standing in the zone.
struct Arena : SteppedClock {
    Arena() {
        SetResourcePath(m_dir.path().c_str());
        ReadMovers(7);
        ReadCatalogue(5);

        monster = Make(0x2001, kMonster, CONTENT_MONSTER);
        kin = Make(0x2002, kKinMonster, CONTENT_MONSTER);
        hell = Make(0x2003, kHellGarden, CONTENT_MONSTER);
        npc = Make(0x2004, kNpc, CONTENT_PEACEFUL);
        raceless = Make(0x2005, kRaceless, CONTENT_MONSTER);
        for (CUser2D* user : {static_cast<CUser2D*>(&me), &other}) {
            user->SetCategory(6, kPlayerIndex, 10, 0);
            user->InitProp(true);
            user->SetZone(&zone);
            user->GetAttr()->SetCurValue(CAttrCtrl::kHP, 100);
            user->SetLevel(20);
            user->SetRace(kSlayer);
        }
        me.SetId(0x1001);
        other.SetId(0x1002);
        me.ApplyActiveObj();
        CIdMgr* ids = CIdMgr::GetInstance();
        for (CCtrl2D* ctrl : All()) ids->Add(ctrl);
        zone.m_dwAttr = 0;
        *CGuild::GetInstance() = CGuild();
        CHitDisplay::Set(&display);
    }
    ~Arena() {
        CHitDisplay::Set(nullptr);
        *CGuild::GetInstance() = CGuild();
        for (CCtrl2D* ctrl : All()) CIdMgr::GetInstance()->RemoveKey(ctrl->GetId());
        CObj2D::ClearActiveObj();
        for (CMover2D* mover : owned) delete mover;
        CIdMgr::DestroyInstance();
        CModelManager2D::DestroyInstance();
        CPropManager::DestroyInstance();
    }
    // The mover table, the monster (kMonster) of the given race and handling type (no record of it
    // when `withMonster` is false).
    void ReadMovers(unsigned char monsterRace, int monsterHandling = 1, bool withMonster = true) {
        MoverRecord wolf = Record(kMonster, monsterRace, 1);
        wolf.prop.handlingType = monsterHandling;
        std::vector<MoverRecord> records = {Record(kPlayerIndex, 0, 1), Record(kKinMonster, kSlayer, 1),
                                            Record(kRaceless, 0, 1),    Record(kHellGarden, 7, 1, 43),
                                            Record(kNpc, 0, 0),         Record(kGuard, 0, 1)};
        if (withMonster) records.push_back(wolf);
        m_dir.write("configure/propmover.dat",
                    BuildMoverFile({{0xFF, kPlayerIndex, "Player"}, {0xFF, kMonster, "Wolf"}}, records, 32));
        CPropMover* movers = CPropMover::GetInstance();
        movers->SetFileName("configure/propmover.dat");
        EXPECT_TRUE(movers->Load());
    }
    // The model catalogue: types 5 "mon" (the movers) and 6 "pc" (the players), of that object type;
    // with `npcModel`, "mon" names the NPC's and the guard's model "npc" (its pack "mon_npc.bin").
    void ReadCatalogue(uint8_t objType, bool npcModel = false) {
        SpriteDatSpec catalogue;
        catalogue.typeSlots = 7;
        for (auto [index, name] : {std::tuple{5, "mon"}, std::tuple{6, "pc"}}) {
            SpriteDatType type;
            type.nameId = catalogue.Text(name);
            type.index = static_cast<uint16_t>(index);
            type.objType = objType;
            if (npcModel && index == 5) {
                type.modelSlots = kGuard + 1;
                type.models.push_back(catalogue.Model(kNpc, "npc"));
                type.models.push_back(catalogue.Model(kGuard, "npc"));
            }
            catalogue.types.push_back(type);
        }
        m_dir.write("configure/sprite.dat", BuildSpriteDat(catalogue));
        CModelManager2D* models = CModelManager2D::GetInstance();
        models->SetFileName("configure/sprite.dat");
        EXPECT_TRUE(models->Load());
    }
    Reporting<CMover2D>* Make(unsigned id, int index, int content) {
        auto* mover = new Reporting<CMover2D>(CVector3(100, 0, 100), OBJTYPE_MOVER, 5, index, content, "mover");
        mover->SetId(id);
        mover->SetZone(&zone);
        mover->GetAttr()->SetCurValue(CAttrCtrl::kHP, 100);
        mover->GetAttr()->SetCurValue(CAttrCtrl::kMaxHP, 100);
        owned.push_back(mover);
        return mover;
    }
    std::vector<CCtrl2D*> All() {
        std::vector<CCtrl2D*> all = {&me, &other};
        for (CMover2D* mover : owned) all.push_back(mover);
        return all;
    }

    TempDir m_dir;
    CZone2D zone;
    Reporting<CUser2D> me;
    CUser2D other;
    std::vector<CMover2D*> owned;
    Reporting<CMover2D>* monster = nullptr;
    Reporting<CMover2D>* kin = nullptr;
    Reporting<CMover2D>* hell = nullptr;
    Reporting<CMover2D>* npc = nullptr;
    Reporting<CMover2D>* raceless = nullptr;
    RecordingDisplay display;
};

constexpr int kOrdinary = 0, kBattleField = 8, kSiege = 12, kDevilDungeon = 20, kDestroyedSanctuary = 3;

} // namespace

TEST(CombatRules, WhoMayBeAttackedFollowsTheZoneKindAndThePvpRules) {
    struct Case {
        const char* name;
        int zoneKind;
        std::function<void(Arena&)> setup;
        std::function<CCtrl2D*(Arena&)> target;
        bool attackable;
    };
    auto none = [](Arena&) {};
    auto theMonster = [](Arena& t) -> CCtrl2D* { return t.monster; };
    auto thePlayer = [](Arena& t) -> CCtrl2D* { return &t.other; };
    const Case cases[] = {
        {"a monster", kOrdinary, none, theMonster, true},
        {"a peaceful NPC", kOrdinary, none, [](Arena& t) -> CCtrl2D* { return t.npc; }, false},
        {"a monster of the player's own race", kOrdinary, none, [](Arena& t) -> CCtrl2D* { return t.kin; }, false},
        // A player whose class is not read has race 0, which no monster of race 0 shares with it.
        {"a monster of no race, the player's race not known", kOrdinary, [](Arena& t) { t.me.SetRace(0); },
         [](Arena& t) -> CCtrl2D* { return t.raceless; }, true},
        {"a hell-garden monster outside its war", kOrdinary, none, [](Arena& t) -> CCtrl2D* { return t.hell; }, false},
        {"a dead monster", kOrdinary, [](Arena& t) { t.monster->GetAttr()->SetCurValue(CAttrCtrl::kHP, 0); },
         theMonster, false},
        {"a pet", kOrdinary, [](Arena& t) { t.monster->SetContentType(CONTENT_PET); }, theMonster, false},
        {"the player's own character", kOrdinary, none, [](Arena& t) -> CCtrl2D* { return &t.me; }, false},
        {"a player of the same race, no PvP", kOrdinary, none, thePlayer, false},
        {"a player of the same race, the player in PvP mode", kOrdinary, [](Arena& t) { t.me.SetPVPMode(true); },
         thePlayer, true},
        {"PvP mode against a player below level 10", kOrdinary,
         [](Arena& t) {
             t.me.SetPVPMode(true);
             t.other.SetLevel(9);
         },
         thePlayer, false},
        {"PvP mode against a party member", kOrdinary,
         [](Arena& t) {
             t.me.SetPVPMode(true);
             t.me.SetPartyId(5);
             t.other.SetPartyId(5);
         },
         thePlayer, false},
        {"a player of the other race", kOrdinary, [](Arena& t) { t.other.SetRace(kVampire); }, thePlayer, true},
        {"a player of the other race in a zone without PvP", kOrdinary,
         [](Arena& t) {
             t.other.SetRace(kVampire);
             t.zone.m_dwAttr = CUser2D::kZoneAttrNoPVP;
         },
         thePlayer, false},
        {"a criminal of the same race", kOrdinary,
         [](Arena& t) { t.other.GetBuff()->Add(CUser2D::kBuffCriminalFirst + 2, 60.0f); }, thePlayer, true},
        {"a criminal guild mate", kOrdinary,
         [](Arena& t) {
             t.other.GetBuff()->Add(CUser2D::kBuffCriminalFirst, 60.0f);
             t.me.SetGuildId(77);
             t.other.SetGuildId(77);
         },
         thePlayer, false},
        {"a player with the untouchable buff", kOrdinary,
         [](Arena& t) {
             t.other.SetRace(kVampire);
             t.other.GetBuff()->Add(CUser2D::kBuffUntouchable, 60.0f);
         },
         thePlayer, false},
        {"a monster in a devil dungeon", kDevilDungeon, none, theMonster, true},
        {"a player in a devil dungeon", kDevilDungeon, [](Arena& t) { t.other.SetRace(kVampire); }, thePlayer, false},
        {"an NPC in a destroyed sanctuary", kDestroyedSanctuary, none, [](Arena& t) -> CCtrl2D* { return t.npc; },
         false},
        {"a monster in a destroyed sanctuary", kDestroyedSanctuary, none, theMonster, true},
        {"a siege rival while the player has no side", kSiege, [](Arena& t) { t.other.SetSiegeType(3); }, thePlayer,
         false},
        {"a siege rival of the other side", kSiege,
         [](Arena& t) {
             t.me.SetSiegeType(1);
             t.other.SetSiegeType(3);
         },
         thePlayer, true},
        {"a monster in a siege the player's guild holds", kSiege,
         [](Arena&) {
             CGuild::GetInstance()->m_nGuildId = 9;
             CGuild::GetInstance()->m_nTerritoryStatus = CGuild::kTerritoryOwn;
         },
         theMonster, false},
        {"a player of the same battlefield team", kBattleField, none, thePlayer, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Arena t;
        t.zone.SetInstanceType(c.zoneKind);
        c.setup(t);
        EXPECT_EQ(c.target(t)->IsAttackable(), c.attackable);
    }
}

// A hell-garden statue is fair game only while its zone's war is fought, as the labyrinth's state says;
// while it is, the first two statues in id order stand in their combat stance, dead or alive counted.
TEST(CombatRules, HellGardenStatuesFollowTheirZonesWar) {
    constexpr int kGarden = 3433, kNormal = 10, kCombat = 12;
    Arena t;
    t.zone.SetZoneId(kGarden);
    EXPECT_FALSE(t.hell->IsAttackable());
    CLabyrinth::GetInstance()->SetHellgardenWarInfo(HellgardenWarInfo{kGarden, 2, true});
    EXPECT_TRUE(t.hell->IsAttackable());
    CLabyrinth::GetInstance()->SetHellgardenWarInfo(HellgardenWarInfo{kGarden + 1, 0, true});
    CLabyrinth::GetInstance()->SetHellgardenWarInfo(HellgardenWarInfo{kGarden, 2, false});
    EXPECT_FALSE(t.hell->IsAttackable()) << "another zone's war does not count";

    Reporting<CMover2D>* fallen = t.Make(0x2000, kHellGarden, CONTENT_MONSTER);
    Reporting<CMover2D>* third = t.Make(0x2006, kHellGarden, CONTENT_MONSTER);
    for (CMover2D* statue :
         {static_cast<CMover2D*>(fallen), static_cast<CMover2D*>(t.hell), static_cast<CMover2D*>(third)}) {
        CIdMgr::GetInstance()->Add(statue);
        statue->SetSectionWithDir(statue->GetDirection(), kNormal, 0);
    }
    fallen->GetAttr()->SetCurValue(CAttrCtrl::kHP, 0);
    CLabyrinth::OnUpdateStatue(true);
    EXPECT_EQ(fallen->GetMotion(), kNormal) << "a dead statue is left, but counts";
    EXPECT_EQ(t.hell->GetMotion(), kCombat + t.hell->GetToolMotion());
    EXPECT_EQ(third->GetMotion(), kNormal) << "only the first two statues in id order";
    CLabyrinth::OnUpdateStatue(false);
    EXPECT_EQ(t.hell->GetMotion(), kNormal + t.hell->GetToolMotion());
    CLabyrinth::DestroyInstance();
}

// The rules read the movers as they are at each question: one arena is changed step by step (hit
// points, invincibility, content type, zone kind, races, buffs, attributes, the local player) and the
// monster and the other player are asked after every step.
TEST(CombatRules, EachAnswerFollowsTheMoversAsTheyAreNow) {
    struct Step {
        const char* name;
        std::function<void(Arena&)> change;
        bool monster, other;
    };
    const Step steps[] = {
        {"as made", [](Arena&) {}, true, false},
        {"the monster falls", [](Arena& t) { t.monster->GetAttr()->SetCurValue(CAttrCtrl::kHP, 0); }, false, false},
        {"the monster revives", [](Arena& t) { t.monster->GetAttr()->SetCurValue(CAttrCtrl::kHP, 1); }, true, false},
        {"the monster turns invincible", [](Arena& t) { t.monster->SetInvincible(1); }, false, false},
        {"and no longer", [](Arena& t) { t.monster->SetInvincible(0); }, true, false},
        {"the monster becomes a pet", [](Arena& t) { t.monster->SetContentType(CONTENT_PET); }, false, false},
        {"and a monster again", [](Arena& t) { t.monster->SetContentType(CONTENT_MONSTER); }, true, false},
        {"a siege the player's guild holds",
         [](Arena& t) {
             CGuild::GetInstance()->m_nGuildId = 9;
             CGuild::GetInstance()->m_nTerritoryStatus = CGuild::kTerritoryOwn;
             t.zone.SetInstanceType(kSiege);
         },
         false, false},
        {"an ordinary zone again", [](Arena& t) { t.zone.SetInstanceType(kOrdinary); }, true, false},
        // A player of another race than the other player's may fight it.
        {"the player takes the monster's race", [](Arena& t) { t.me.SetRace(7); }, false, true},
        {"the player's race is not known", [](Arena& t) { t.me.SetRace(0); }, true, true},
        {"the player is a slayer again", [](Arena& t) { t.me.SetRace(kSlayer); }, true, false},
        {"the other player turns vampire", [](Arena& t) { t.other.SetRace(kVampire); }, true, true},
        {"it takes the untouchable buff", [](Arena& t) { t.other.GetBuff()->Add(CUser2D::kBuffUntouchable, 60.0f); },
         true, false},
        {"the buff's time runs out (it stays on the list)", [](Arena& t) { t.other.GetBuff()->Cleanup(); }, true,
         false},
        {"the buff is removed", [](Arena& t) { t.other.GetBuff()->Delete(CUser2D::kBuffUntouchable, 0); }, true, true},
        {"the untouchable attribute is set", [](Arena& t) { t.other.GetAttr()->SetCurValue(21, 1); }, true, false},
        {"and cleared", [](Arena& t) { t.other.GetAttr()->SetCurValue(21, 0); }, true, true},
        {"both in one party",
         [](Arena& t) {
             t.me.SetPartyId(4);
             t.other.SetPartyId(4);
         },
         true, false},
        {"the other leaves it", [](Arena& t) { t.other.SetPartyId(0); }, true, true},
        {"both in one guild",
         [](Arena& t) {
             t.me.SetGuildId(8);
             t.other.SetGuildId(8);
         },
         true, false},
        {"the other leaves it", [](Arena& t) { t.other.SetGuildId(0); }, true, true},
        {"a zone without PvP", [](Arena& t) { t.zone.m_dwAttr = CUser2D::kZoneAttrNoPVP; }, true, false},
        {"the other player falls",
         [](Arena& t) {
             t.zone.m_dwAttr = 0;
             t.other.GetAttr()->SetCurValue(CAttrCtrl::kHP, 0);
         },
         true, false},
        {"the player's character goes away", [](Arena&) { CObj2D::ClearActiveObj(); }, true, false},
    };
    Arena t;
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        step.change(t);
        EXPECT_EQ(t.monster->IsAttackable(), step.monster);
        EXPECT_EQ(t.other.IsAttackable(), step.other);
    }
}

// The rules keep what the tables said of a mover between questions; each answer follows the tables as
// they are now, however often they are read again, and the mover's own category.
TEST(CombatRules, TheRulesFollowTheTablesEachTimeTheyAreReadAgain) {
    Arena t;
    struct Step {
        const char* name;
        std::function<void(Arena&)> change;
        int baseType;
        bool attackable;
    };
    const Step steps[] = {
        {"as first read", [](Arena&) {}, 5, true},
        // A control holds the record it took when it was made: after a new read it takes it again.
        {"the mover table read again, the monster of the player's race",
         [](Arena& a) {
             a.ReadMovers(kSlayer);
             a.monster->InitProp(true);
         },
         5, false},
        {"and again as first",
         [](Arena& a) {
             a.ReadMovers(7);
             a.monster->InitProp(true);
         },
         5, true},
        {"the catalogue read again, the movers' type of no object kind", [](Arena& a) { a.ReadCatalogue(0); }, 0,
         false},
        {"the catalogue let go and read again as first",
         [](Arena& a) {
             CModelManager2D::DestroyInstance();
             a.ReadCatalogue(5);
         },
         5, true},
        {"the monster moved to a category the catalogue lacks",
         [](Arena& a) { a.monster->SetCategory(4, kMonster, 10, 0); }, 0, false},
        {"and back", [](Arena& a) { a.monster->SetCategory(5, kMonster, 10, 0); }, 5, true},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        step.change(t);
        // Asked twice: the second answer is the kept one.
        for (int ask = 0; ask < 2; ++ask) {
            EXPECT_EQ(t.monster->GetBaseType(), step.baseType);
            EXPECT_EQ(t.monster->IsAttackable(), step.attackable);
        }
    }
}

namespace {

// One change to the tables or files, and what must follow it.
struct TableStep {
    const char* name;
    std::function<void(Arena&)> change;
    std::function<void(Arena&)> check;
};

// Makes each change in turn and checks what follows twice: the second answer is the kept one.
void PlaySteps(Arena& t, const std::vector<TableStep>& steps) {
    for (const TableStep& step : steps) {
        SCOPED_TRACE(step.name);
        step.change(t);
        for (int ask = 0; ask < 2; ++ask) step.check(t);
    }
}

} // namespace

// A control takes its record again once the tables have let records go: reading the mover table again
// in play leaves no control holding a record of the old read.
TEST(CombatRules, AControlTakesItsRecordAgainWhenTheTableIsReadAgain) {
    Arena t;
    auto handled = [](int handling, bool attackable) {
        return [=](Arena& a) {
            EXPECT_EQ(a.monster->GetHandlingType(), handling);
            EXPECT_EQ(a.monster->IsAttackable(), attackable);
            EXPECT_EQ(a.kin->GetHandlingType(), 1) << "the other movers take theirs again too";
        };
    };
    PlaySteps(t, {
                     {"as first read", [](Arena&) {}, handled(1, true)},
                     {"the table read again, the monster not handled", [](Arena& a) { a.ReadMovers(7, 0); },
                      handled(0, false)},
                     {"and again as first", [](Arena& a) { a.ReadMovers(7); }, handled(1, true)},
                     // A table made anew reads its records from the file when asked.
                     {"the tables let go", [](Arena&) { CPropManager::DestroyInstance(); }, handled(1, true)},
                     {"the table read again without the monster's record", [](Arena& a) { a.ReadMovers(7, 1, false); },
                      handled(0, false)},
                 });
}

// A peaceful mover is selected only with a sheet, and one of the attacked kind (a guard, a plain mover)
// attacked only with one. One the catalogue names none for stays without one until the catalogue is
// read again, whatever files appear meanwhile.
TEST(CombatRules, AnNpcWithoutASheetIsSelectableOnceItHasOne) {
    Arena t;
    auto* guard = new CMover2D(CVector3(100, 0, 100), OBJTYPE_MOVER, 5, kGuard, CONTENT_PEACEFUL, "guard");
    t.owned.push_back(guard);
    guard->SetZone(&t.zone);
    guard->GetAttr()->SetCurValue(CAttrCtrl::kHP, 100);
    auto selectable = [guard](bool yes) {
        return [=](Arena& a) {
            EXPECT_EQ(a.npc->IsSelectableBase(), yes);
            EXPECT_EQ(a.npc->GetSprPack() != nullptr, yes);
            EXPECT_EQ(guard->IsAttackable(), yes) << "the guard";
            EXPECT_EQ(guard->GetSprPack() != nullptr, yes) << "the guard";
        };
    };
    PlaySteps(t,
              {
                  {"the catalogue names no model for it", [](Arena&) {}, selectable(false)},
                  {"its pack written, the catalogue still naming none",
                   [](Arena& a) { a.m_dir.write("sprite/mon_npc.bin", BuildSprPack(GridSprPack(4, 1, 64))); },
                   selectable(false)},
                  {"the catalogue read again naming it", [](Arena& a) { a.ReadCatalogue(5, true); }, selectable(true)},
              });
}

// Movers of a look the catalogue names nothing for take the answer the first of them found: one made
// later has no sheet either, though its file has appeared, until the catalogue is read again naming the
// look; one made after that takes its sheet, as do the movers made before.
TEST(CombatRules, AMoverOfABareLookMadeLaterTakesItsSheetOnceTheCatalogueNamesIt) {
    Arena t;
    auto make = [&t] {
        auto* mover = new CMover2D(CVector3(100, 0, 100), OBJTYPE_MOVER, 5, kNpc, CONTENT_PEACEFUL, "npc");
        t.owned.push_back(mover);
        mover->SetZone(&t.zone);
        return mover;
    };
    CMover2D* first = make();
    EXPECT_EQ(first->GetSprPack(), nullptr);
    t.m_dir.write("sprite/mon_npc.bin", BuildSprPack(GridSprPack(4, 1, 64)));
    CMover2D* second = make();
    EXPECT_EQ(second->GetSprPack(), nullptr) << "the catalogue still names nothing";
    EXPECT_EQ(second->GetCurrentSprite(), nullptr);
    t.ReadCatalogue(5, true);
    CMover2D* third = make();
    ASSERT_NE(third->GetSprPack(), nullptr) << "made after the catalogue named its look";
    EXPECT_EQ(second->GetSprPack(), third->GetSprPack());
    EXPECT_EQ(first->GetSprPack(), third->GetSprPack());
}

// A peaceful NPC of handling type 1 and record kind 0 is not picked unless its quest mark offers a
// quest to begin or to hand in (1, 2 daily, 4, 5 daily); a quest in progress there (6) does not. The
// guard, of record kind 1, is picked with any mark or none: the rule refuses peaceful movers of other
// kinds only.
TEST(CombatRules, AQuestMarkToBeginOrHandInMakesAnNpcPickable) {
    Arena t;
    t.m_dir.write("sprite/mon_npc.bin", BuildSprPack(GridSprPack(4, 1, 64)));
    t.ReadCatalogue(5, true);
    auto* guard = new CMover2D(CVector3(100, 0, 100), OBJTYPE_MOVER, 5, kGuard, CONTENT_PEACEFUL, "guard");
    t.owned.push_back(guard);
    guard->SetZone(&t.zone);
    guard->GetAttr()->SetCurValue(CAttrCtrl::kHP, 100);
    ASSERT_TRUE(t.npc->IsSelectableBase()) << "the NPC has its sheet";
    for (int mark = 0; mark <= 6; ++mark) {
        SCOPED_TRACE(mark);
        t.npc->SetQuestMark(mark);
        guard->SetQuestMark(mark);
        EXPECT_EQ(t.npc->IsPickable(), mark == 1 || mark == 2 || mark == 4 || mark == 5);
        EXPECT_TRUE(guard->IsPickable());
    }
}

TEST(CombatRules, PickingAndHunting) {
    Arena t;
    t.zone.SetInstanceType(kBattleField);
    EXPECT_TRUE(t.kin->IsPickable()) << "every mover is pickable in a battlefield";
    EXPECT_FALSE(t.kin->IsAttackable()) << "while attacking still follows the battlefield rule";
    t.zone.SetInstanceType(kOrdinary);
    EXPECT_TRUE(t.monster->IsHuntable(false));
    t.monster->SetHuntTimer(5.0);
    EXPECT_FALSE(t.monster->IsHuntable(false)) << "not while its hunt timer runs";
    plat::core::Clock::advance(5.0);
    EXPECT_TRUE(t.monster->IsHuntable(false));
    EXPECT_FALSE(t.npc->IsHuntable(false)) << "an NPC that cannot be attacked is not hunted";
}

// A carriage is attackable only by the party that holds it as its rival's: a party with a rival, its
// carriage flag set and the carriage's own object id.
TEST(CombatRules, ACarriageIsFoughtOnlyByThePartyHoldingItAsItsRivals) {
    Arena t;
    t.monster->SetContentType(CONTENT_CARRIAGE);
    struct Case {
        const char* what;
        unsigned party;
        int rival;
        unsigned char flag;
        unsigned carriage;
        bool attackable;
    };
    const Case cases[] = {
        {"no party", 0, 5, 1, 0x2001, false},
        {"a party without a rival", 7, 0, 1, 0x2001, false},
        {"a rival, no carriage flag", 7, 5, 0, 0x2001, false},
        {"another carriage", 7, 5, 1, 0x2002, false},
        {"this carriage", 7, 5, 1, 0x2001, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CParty* party = CParty::GetInstance();
        party->m_idParty = c.party;
        party->m_idRivalParty = c.rival;
        party->m_byCarriageFlag = c.flag;
        party->m_idCarriage = c.carriage;
        EXPECT_EQ(t.monster->IsAttackable(), c.attackable);
    }
    CParty::DestroyInstance();
}

// Two players of level 10 and more: the one whose party the player's party holds as its rival is
// attackable, even of the same race and outside PvP.
TEST(CombatRules, ThePlayersRivalPartyMayBeAttacked) {
    Arena t;
    t.other.SetPartyId(12);
    EXPECT_FALSE(t.other.IsAttackable()) << "the same race, no PvP";
    CParty* party = CParty::GetInstance();
    party->m_idParty = 3;
    party->m_idRivalParty = 12;
    EXPECT_TRUE(t.other.IsAttackable());
    t.other.SetLevel(9);
    EXPECT_FALSE(t.other.IsAttackable()) << "below level 10";
    CParty::DestroyInstance();
}

// In a one-on-one match instance the opponent is attackable exactly while the match has no result.
TEST(CombatRules, AOneOnOneMatchIsFoughtUntilItsResult) {
    Arena t;
    t.zone.SetInstanceType(9);
    EXPECT_TRUE(t.other.IsAttackable());
    COneOnOneMatchInfo::GetInstance()->m_bFinished = true;
    EXPECT_FALSE(t.other.IsAttackable()) << "the result has come";
    COneOnOneMatchInfo::DestroyInstance();
}

// Who shows the persona look: a player-like mover with a persona of its own while the option shows
// personas, or with a morph or a persona buff; a player by its own rule, a siege guild's leader in any
// zone.
TEST(CombatRules, PersonaLooksOfPlayerLikeMoversAndPlayers) {
    Arena t;
    // A buff whose record is of second kind 833 shows a persona look.
    ItemRecord look;
    look.prop.index = 900, look.prop.itemKind2 = CMover2D::kBuffKindPersona, look.ids.name = 900;
    t.m_dir.write("configure/propitem.dat", BuildItemFile({{0, 900, "Mask"}}, {look}));
    CPropItem::GetInstance()->SetFileName("configure/propitem.dat");
    ASSERT_TRUE(CPropItem::GetInstance()->Load());
    CClientOption* options = CClientOption::GetInstance();
    struct Case {
        const char* what;
        int content;
        int persona;
        bool option;
        bool buff;
        bool shown;
    };
    const Case movers[] = {
        {"a clone's persona, shown", CONTENT_CLONE, 2, true, false, true},
        {"a clone's persona, the option off", CONTENT_CLONE, 2, false, false, false},
        {"a battle-match character's persona", CONTENT_BATTLE_MATCH, 1, true, false, true},
        {"a mercenary with a persona buff", CONTENT_MERCENARY, 0, false, true, true},
        {"a monster's persona", CONTENT_MONSTER, 2, true, true, false},
        {"a clone without one", CONTENT_CLONE, 0, true, false, false},
    };
    for (const Case& c : movers) {
        SCOPED_TRACE(c.what);
        CMover2D mover(CVector3(100, 0, 100), OBJTYPE_MOVER, 5, kMonster, c.content, nullptr);
        mover.SetPersona(c.persona);
        options->SetOptionBit(OPTION_BIT_COSTUME, c.option);
        if (c.buff) mover.GetBuff()->Add(900, 60.0f);
        EXPECT_EQ(mover.IsPersona(), c.shown);
        if (c.shown) { EXPECT_EQ(mover.GetBaseMotionString(10), "stop") << "the avatar's motion names"; }
    }
    // A siege guild's leader shows the lord's look wherever it stands; in a siege zone nobody else does.
    t.other.SetGuildId(0x77);
    t.other.SetGuildGrade(9);
    t.other.SetSiegeType(1);
    EXPECT_TRUE(t.other.IsPersona()) << "in an ordinary zone too";
    t.other.SetSiegeType(0);
    t.other.SetShowAvatar(true);
    t.other.SetPersona(3);
    EXPECT_TRUE(t.other.IsPersona());
    t.zone.SetInstanceType(kSiege);
    EXPECT_FALSE(t.other.IsPersona());
}

// A persona's name rides over its avatar sheet: the first frame of slot 4's row pack, plus 10 (plus 15
// with the HP bar shown).
TEST(CombatRules, APersonasNameRidesOverItsAvatarSheet) {
    Arena t;
    CMover2D clone(CVector3(100, 0, 100), OBJTYPE_MOVER, 5, kMonster, CONTENT_CLONE, nullptr);
    const int own = clone.GetNameHeight();
    clone.MakePartsMap();
    auto* sheet = new CSprPack;
    sheet->m_vFrames.resize(1);
    sheet->m_vFrames[0].m_wHeight = 70;
    PartsMap* map = clone.GetPartsMap();
    PartsMap::Keep(map->m_apRowPack[PartsMap::Entry(CMover2D::GetEquipToRenderable(4), 0, clone.GetBaseMotion())],
                   sheet);
    sheet->release();
    EXPECT_EQ(clone.GetNameHeight(), own) << "no persona: its own frame";
    clone.SetPersona(1);
    CClientOption::GetInstance()->SetOptionBit(OPTION_BIT_COSTUME, true);
    ASSERT_TRUE(clone.IsPersona());
    EXPECT_EQ(clone.GetNameHeight(), 80);
    clone.SetHpBarView(true);
    EXPECT_EQ(clone.GetNameHeight(), 95);
}

// A player is in a boss dungeon when its zone is one of the destroyed-sanctuary table's, none without
// the table's rows.
TEST(CombatRules, APlayerIsInABossDungeonWhenItsZoneIsASanctuarys) {
    Arena t;
    t.me.SetZoneIdNormal(702);
    EXPECT_FALSE(t.me.IsBossDungeon()) << "no rows";
    umbtest::SanctuaryFile file;
    for (int id : {701, 702}) {
        umbtest::SanctuaryFile::Zone zone;
        zone.record.zoneId = id;
        zone.record.name = "sanctuary";
        file.zones.push_back(zone);
    }
    file.zoneSlots = static_cast<unsigned>(file.zones.size());
    t.m_dir.write("configure/propintegrationreward.dat", umbtest::BuildSanctuaryFile(file));
    CPropDestroyedSanctuary* table = CPropDestroyedSanctuary::GetInstance();
    table->SetFileName("configure/propintegrationreward.dat");
    ASSERT_TRUE(table->Load());
    EXPECT_TRUE(t.me.IsBossDungeon());
    t.me.SetZoneIdNormal(703);
    EXPECT_FALSE(t.me.IsBossDungeon());
    CPropDestroyedSanctuary::DestroyInstance();
}

// The outrage attack's look follows its buff: race 1's buff 20253 (race 2's is 20255) puts the shader
// sprite "OutRageAttackBuff" on the player while it lasts, the parts map's aura node made first.
TEST(CombatRules, TheOutrageAttackBuffShowsItsLookWhileItLasts) {
    Arena t;
    t.me.MakePartsMap();
    t.me.SetOutRageAttackBuffCallback();
    EXPECT_EQ(t.me.getChildByName(CUser2D::kOutRageAttackBuffName), nullptr);
    t.me.GetBuff()->Add(CUser2D::kOutRageAttackBuffRace2, 30.0f, 0, 0, true, false);
    EXPECT_EQ(t.me.getChildByName(CUser2D::kOutRageAttackBuffName), nullptr) << "the other race's buff";
    t.me.GetBuff()->Add(CUser2D::kOutRageAttackBuffRace1, 30.0f, 0, 0, true, false);
    auto* look = dynamic_cast<CShaderSpriteColor*>(t.me.getChildByName(CUser2D::kOutRageAttackBuffName));
    ASSERT_NE(look, nullptr);
    EXPECT_EQ(look->getLocalZOrder(), 59);
    EXPECT_EQ(look->getTag(), 60);
    EXPECT_EQ(look->GetShaderType(), 9);
    ASSERT_NE(t.me.GetPartsMap()->m_pAuraNode, nullptr);
    EXPECT_EQ(t.me.GetPartsMap()->m_pAuraNode->getParent(), &t.me);
    EXPECT_EQ(t.me.GetPartsMap()->m_pAuraNode->getLocalZOrder(), 60);
    t.me.GetBuff()->Delete(CUser2D::kOutRageAttackBuffRace1, 0);
    EXPECT_EQ(t.me.getChildByName(CUser2D::kOutRageAttackBuffName), nullptr) << "gone with the buff";
}

// A mover's name is its alias when one is asked for and it has one, else its name, else its record's.
TEST(CombatRules, AMoversNameAndItsAlias) {
    Arena t;
    struct Aliased : CMover2D {
        using CMover2D::CMover2D;
        void SetAliasText(const std::string& alias) { m_strAlias = alias; }
    };
    Aliased wolf(CVector3(100, 0, 100), OBJTYPE_MOVER, 5, kMonster, CONTENT_MONSTER, nullptr);
    EXPECT_EQ(wolf.GetName(true), "Wolf") << "the record's name";
    wolf.SetName("Grey");
    EXPECT_EQ(wolf.GetName(true), "Grey");
    wolf.SetAliasText("Old Grey");
    EXPECT_EQ(wolf.GetName(true), "Old Grey");
    EXPECT_EQ(wolf.GetName(false), "Grey") << "the alias only when asked for";
}

TEST(CombatRules, NameColoursOfPlayers) {
    Arena t;
    using plat::core::Color3B;
    auto colour = [&] {
        const Color3B c = t.other.GetNameColor();
        return std::tuple{int(c.r), int(c.g), int(c.b)};
    };
    EXPECT_EQ(colour(), std::tuple(240, 240, 240));
    t.other.SetPartyId(3);
    t.me.SetPartyId(3);
    EXPECT_EQ(colour(), std::tuple(84, 181, 255));
    t.other.GetBuff()->Add(CUser2D::kBuffCrimeMode, 60.0f);
    EXPECT_EQ(colour(), std::tuple(98, 102, 253));
    t.other.SetRace(kVampire);
    EXPECT_EQ(colour(), std::tuple(230, 0, 18));
    t.zone.SetInstanceType(kSiege);
    t.other.SetSiegeType(3);
    EXPECT_EQ(colour(), std::tuple(255, 0, 0));
}

TEST(CombatRules, AttackSlotPlaysItsResultsOnceAndReportsTheLandedHit) {
    Arena t;
    auto result = [](unsigned attacker, unsigned target, bool hit, int flags) {
        AttackResult r;
        r.bHit = hit;
        r.dwAttackerId = attacker;
        r.dwTargetId = target;
        r.nFlags = flags;
        return r;
    };
    // The player's own character strikes: a hit, a critical, a miss, a hit on a dead t.monster and one
    // by an attacker the t.zone does not know.
    t.kin->GetAttr()->SetCurValue(CAttrCtrl::kHP, 0);
    t.me.AddDamage(1, result(t.me.GetId(), t.monster->GetId(), true, 0));
    t.me.AddDamage(1, result(t.me.GetId(), t.monster->GetId(), true, AttackResult::kCritical));
    t.me.AddDamage(1, result(t.me.GetId(), t.npc->GetId(), false, 0));
    t.me.AddDamage(1, result(t.me.GetId(), t.kin->GetId(), true, 0));
    t.me.AddDamage(1, result(0x9999, t.monster->GetId(), true, 0));
    CCtrl2D* last = t.me.ApplyAttackEffect(1, 0);
    EXPECT_EQ(last, t.monster);
    EXPECT_EQ(t.display.shown, (std::vector<std::string>{"sfx 150", "sfx 150", "critical", "miss"}));
    EXPECT_EQ(t.monster->GetHitFlashCount(), 2);
    EXPECT_TRUE(t.me.GetDamage(1).empty());
    ASSERT_EQ(t.me.reports.size(), 1u);
    EXPECT_EQ(t.me.reports[0].second, 1);
    EXPECT_EQ(t.me.ApplyAttackEffect(1, 7), nullptr) << "played once";
    EXPECT_EQ(t.me.reports.size(), 1u);
    EXPECT_EQ(t.me.ApplyAttackEffect(6, 7), nullptr) << "a slot outside the table";

    // A monster's attack on a stranger shows no labels and reports nothing; one that names the local
    // player as its reporter is reported.
    t.display.shown.clear();
    t.monster->AddDamage(0, result(t.monster->GetId(), t.other.GetId(), false, 0));
    t.monster->ApplyAttackEffect(0, 3);
    EXPECT_TRUE(t.display.shown.empty());
    AttackResult reported = result(t.monster->GetId(), t.other.GetId(), true, 0);
    reported.dwSelectId = t.me.GetId();
    t.monster->AddDamage(0, reported);
    t.monster->ApplyAttackEffect(0, 3);
    ASSERT_EQ(t.monster->reports.size(), 1u);
    EXPECT_EQ(t.monster->reports[0], (std::pair<unsigned, int>(t.me.GetId(), 0)));
}

TEST(CombatRules, DamageNumbersAndHitPoints) {
    Arena t;
    struct Case {
        const char* name;
        CCtrl2D* attacker;
        CMover2D* victim;
        int damage, sub, hpAfter;
        std::vector<std::string> shown;
        int hp;
    };
    const unsigned red = CHitEffect::HITCOLOR_RED;
    const Case cases[] = {
        {"the player strikes a monster", &t.me, t.monster, 40, 0, 60, {"hit 40 other colour 0 sub 0"}, 60},
        {"a second value is taken off", &t.me, t.monster, 100, 30, 60, {"hit 70 other colour 0 sub 30"}, 60},
        {"not when it is larger", &t.me, t.monster, 20, 30, 60, {"hit 20 other colour 0 sub 30"}, 60},
        {"a monster strikes the player",
         t.monster,
         &t.me,
         25,
         0,
         75,
         {"hit 25 own colour " + std::to_string(red) + " sub 0"},
         75},
        {"strangers fight unseen", t.monster, &t.other, 25, 0, 75, {}, 75},
        {"hit points 0 wait for the death", &t.me, t.monster, 100, 0, 0, {}, 100},
        {"an unknown attacker still sets the hit points", nullptr, t.monster, 10, 0, 90, {}, 90},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.victim->GetAttr()->SetCurValue(CAttrCtrl::kHP, 100);
        t.display.shown.clear();
        AttackResult r;
        r.bHit = true;
        r.nDamage = c.damage;
        r.nSubDamage = c.sub;
        r.nHPAfter = c.hpAfter;
        EXPECT_TRUE(c.victim->ApplyDamage(c.attacker, r));
        EXPECT_EQ(t.display.shown, c.shown);
        EXPECT_EQ(c.victim->GetAttr()->GetHP(), c.hp);
    }
}

TEST(CombatRules, KnockbackStopAndDeath) {
    Arena t;
    AttackResult push;
    push.nHPAfter = 50;
    push.nDamage = 50;
    push.nFlags = AttackResult::kHasPosition | AttackResult::kHitEffect | AttackResult::kStopTarget;
    push.vPos = CVector3(228, 0, 100);
    const int stops = t.monster->GetCommand()->GetStopCount();
    ASSERT_TRUE(t.monster->ApplyDamage(&t.me, push));
    EXPECT_EQ(t.monster->GetCommand()->GetStopCount(), stops + 1) << "flag 1 stops the mover";
    EXPECT_TRUE(t.monster->IsKnockback());
    // 128 units take 0.7 s; no distance ends at once.
    EXPECT_FLOAT_EQ(t.other.Knockback(&t.me, t.other.GetPosition() + CVector3(0, 0, 128), 0, 0, true), 0.7f);
    EXPECT_EQ(t.npc->Knockback(&t.me, t.npc->GetPosition(), 0, 0, true), 0.0f);

    AttackResult kill;
    kill.nFlags = 0;
    EXPECT_TRUE(t.monster->ApplyDeath(&t.me, kill));
    EXPECT_TRUE(t.monster->IsDeath());
    EXPECT_EQ(t.display.shown.back(), "hit 50 other colour 0 sub 0") << "the killing blow shows what was left";
    EXPECT_EQ(t.monster->GetMotion(), MTI_DIE);
    EXPECT_EQ(t.monster->getLocalZOrder(), -1) << "the dead lie under the living";
    EXPECT_FALSE(t.monster->ApplyDeath(&t.me, kill)) << "the dead do not die twice";
    EXPECT_FALSE(t.monster->ApplyDamage(&t.me, push));
}

// A mover's push takes its walk (an attack in progress keeps its place), freezes it for as long as the
// push lasts (the player's own character: only it freezes), and the push's end stops it.
TEST(CombatRules, APushedMoverDropsItsWalkAndStaysFrozenWhileItIsPushed) {
    Arena t;
    CMoverCommand* mine = t.me.GetCommand();
    mine->AddAction(CAction::TYPE_MOVE, true);
    const float seconds = t.me.Knockback(t.monster, t.me.GetPosition() + CVector3(0, 0, 128), 0, 0, true);
    EXPECT_FLOAT_EQ(seconds, 0.7f);
    EXPECT_EQ(mine->GetActionSize(), 0) << "a walk goes with the whole queue";
    EXPECT_TRUE(t.me.IsFreezing()) << "frozen while it is pushed";
    plat::core::Clock::advance(0.75);
    EXPECT_FALSE(t.me.IsFreezing());
    CMoverCommand* queue = t.monster->GetCommand();
    const int stops = queue->GetStopCount();
    t.monster->OnEndKnockbackSfx();
    EXPECT_EQ(queue->GetStopCount(), stops + 1) << "the end of the push stops it";

    queue->AddAction(CAction::TYPE_ATTACK, true);
    queue->AddAction(CAction::TYPE_MOVE, false);
    t.monster->Knockback(&t.me, t.monster->GetPosition() + CVector3(0, 0, 64), 0, 0, true);
    EXPECT_EQ(queue->GetActionSize(), 1);
    EXPECT_TRUE(queue->IsPrimaryAction(CAction::TYPE_ATTACK)) << "the attack keeps its place, its walk goes";
    t.monster->SetMotion(14, 0);
    const int before = queue->GetStopCount();
    t.monster->OnEndKnockbackSfx();
    EXPECT_EQ(queue->GetStopCount(), before) << "an attack motion is not stopped";
}

// Whoever lands a blow on a mover takes it as its first attack target: a player's first blow on the
// player's own character is announced.
TEST(CombatRules, TheFirstBlowMakesTheTargetTheAttackersFirstTarget) {
    Arena t;
    AttackResult r;
    r.bHit = true, r.nDamage = 10, r.nHPAfter = 90;
    ASSERT_TRUE(t.me.ApplyDamage(&t.other, r));
    EXPECT_EQ(t.other.GetCommand()->GetFirstAttackTarget(), &t.me);
    ASSERT_TRUE(t.monster->ApplyDamage(&t.me, r));
    EXPECT_EQ(t.me.GetCommand()->GetFirstAttackTarget(), t.monster);
}

// The damage number's colour: white for a record, yellow for a skill with a yellow hit, 0 without a
// record; on the player's own side red, or blue for a record whose hit colour is 4 (or, without a
// record, a second record's).
TEST(CombatRules, DamageNumberColoursByTheRecordAndTheSide) {
    Arena t;
    ItemRecord sword, frost;
    sword.prop.index = 700, sword.ids.name = 700;
    frost.prop.index = 701, frost.prop.socketColor = 4, frost.ids.name = 701;
    t.m_dir.write("configure/propitem.dat", BuildItemFile({{0, 700, "Sword"}, {0, 701, "Frost"}}, {sword, frost}));
    CPropItem::GetInstance()->SetFileName("configure/propitem.dat");
    ASSERT_TRUE(CPropItem::GetInstance()->Load());
    struct Case {
        const char* what;
        CMover2D* victim;
        int item, second;
        unsigned colour;
    };
    const Case cases[] = {
        {"a stranger's monster, a sword", t.monster, 700, 0, CHitEffect::HITCOLOR_WHITE},
        {"a stranger's monster, a blue record", t.monster, 701, 0, CHitEffect::HITCOLOR_WHITE},
        {"a stranger's monster, no record", t.monster, 0, 701, 0},
        {"the player, a sword", &t.me, 700, 0, CHitEffect::HITCOLOR_RED},
        {"the player, a blue record", &t.me, 701, 0, CHitEffect::HITCOLOR_BLUE},
        {"the player, no record but a blue second one", &t.me, 0, 701, CHitEffect::HITCOLOR_BLUE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.victim->GetEffectColor(c.item, c.second), c.colour);
    }
}

// The player's own character struck by a monster answers: idle, it attacks the monster (while the
// counter-attack flag is set); busy, it leaves the answer to the reserved actions; a hunt or the
// attack-back option switched off leave it alone.
TEST(CombatRules, TheLocalPlayerStrikesBackAtOnceOrOnceItIsFree) {
    struct Case {
        const char* label;
        std::function<void(Arena&)> setup;
        bool attacks, reserves;
    };
    const Case cases[] = {
        {"idle", [](Arena&) {}, true, false},
        {"idle without the counter-attack flag", [](Arena&) { CUser2D::m_counterattack = false; }, false, false},
        {"frozen", [](Arena& t) { t.me.GetAttr()->SetFreezingTime(2.0f); }, false, true},
        {"the attack-back option off", [](Arena&) { CClientOption::GetInstance()->m_bAttackBack = false; }, false,
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        Arena t;
        CUser2D::m_counterattack = true;
        CClientOption::GetInstance()->m_bAttackBack = true;
        CReservedTrigger::GetInstance()->Clear();
        ASSERT_TRUE(t.monster->IsAttackable());
        CZone2D::SetSelectObj(nullptr);
        c.setup(t);
        AttackResult blow;
        blow.bHit = 1;
        blow.dwAttackerId = t.monster->GetId();
        blow.dwTargetId = t.me.GetId();
        blow.nDamage = 5;
        blow.nHPAfter = 95;
        ASSERT_TRUE(t.me.ApplyDamage(t.monster, blow));
        // The attack takes the monster for its first target, near or far.
        EXPECT_EQ(t.me.GetCommand()->GetFirstAttackTarget() == t.monster, c.attacks);
        EXPECT_EQ(CReservedTrigger::GetInstance()->GetType() == CRTBase::TYPE_COUNTER_ATTACK, c.reserves);
        CReservedTrigger::GetInstance()->Clear();
    }
    CUser2D::m_counterattack = true;
    CClientOption::DestroyInstance();
    CReservedTrigger::DestroyInstance();
}

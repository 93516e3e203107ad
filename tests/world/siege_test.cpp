// The siege's altar, gate and statue, the siege status, and the shortcuts to the player's own
// character before and after it exists.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/Ar.h"
#include "data/LocalText.h"
#include "guild/Guild.h"
#include "net/NetGameBase.h"
#include "net/NetMsgHandler.h"
#include "pvp/ContentsSiege.h"
#include "support/RoadPackets.h"
#include "world/Factory.h"
#include "world/Siege.h"
#include "world/User.h"
#include "world/User2D.h"
#include "world/UserAddInfo.h"
#include "world/Zone2D.h"

using namespace umbtest;

namespace {

// The player in a siege zone, its guild on the given siege side.
struct SiegeField {
    // Declared before the player, so the zone is destroyed after the player that was given it.
    CZone2D zone;
    CUser2D me;
    // Altar and gate rules read the active player, its zone and the guild singleton, so all three
    // are set up together. In these tests side 3 attacks and side 1 defends.
    explicit SiegeField(int side) {
        zone.SetInstanceType(12);
        me.SetZone(&zone);
        me.SetId(1);
        me.ApplyActiveObj();
        CGuild::GetInstance()->m_nGuildId = 44;
        CGuild::GetInstance()->m_nTerritoryStatus = side;
    }
    // This body runs before the members are destroyed, so the player stops being the active object
    // while it still exists. The guild and siege status are global and would otherwise carry over
    // into later tests.
    ~SiegeField() {
        CObj2D::ClearActiveObj();
        *CGuild::GetInstance() = CGuild();
        CContentsSiege::GetInstance()->SetStatus(0);
    }
};

// Builds a landed hit. The remaining hit points are passed separately from the damage, so a case
// can name the exact value the target is left with.
AttackResult Hit(int damage, int hpAfter) {
    AttackResult r;
    r.bHit = true;
    r.nDamage = damage;
    r.nHPAfter = hpAfter;
    return r;
}

} // namespace

TEST(Siege, OnlyAttackersFightAltarAndGateWhileTheSiegeRuns) {
    struct Case {
        const char* name;
        int side;
        int status;
        bool inSiegeZone;
        bool allowed;
    };
    // The first case meets all the conditions, and each of the others breaks one of them: the
    // side, the status or the zone type.
    const Case cases[] = {
        {"an attacker", 3, 0, true, true},
        {"a defender", 1, 0, true, false},
        {"an attacker once the siege is over", 3, CContentsSiege::kStatusOver, true, false},
        {"an attacker outside the siege zone", 3, 0, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SiegeField field(c.side);
        // The fixture has already made the zone a siege zone, so the outside case has to undo that
        // before the altar and gate are asked.
        if (!c.inSiegeZone) field.zone.SetInstanceType(0);
        CContentsSiege::GetInstance()->SetStatus(c.status);
        CSiegeAltar altar;
        CSiegeGate gate;
        EXPECT_EQ(altar.IsAttackable(), c.allowed);
        EXPECT_EQ(altar.IsPickable(), c.allowed);
        EXPECT_EQ(gate.IsAttackable(), c.allowed);
        // The statue can be picked in all four cases, even where altar and gate refuse.
        EXPECT_TRUE(CSiegeStatue().IsPickable());
        EXPECT_FALSE(altar.IsHandleable());
    }
}

TEST(Siege, TheAltarBreaksUnderHalfItsHitPointsAndIsDestroyedByDeath) {
    CSiegeAltar altar;
    // Half of this maximum is 500, the threshold the steps below probe from both sides.
    altar.GetAttr()->SetCurValue(CAttrCtrl::kMaxHP, 1000);
    struct Step {
        const char* name;
        int hpAfter;
        int motion;
        bool broken;
    };
    // The steps share one altar and their order matters: the third needs the altar already broken
    // by the second, to show that a hit leaving 900 does not restore the intact motion.
    const Step steps[] = {
        {"exactly half stays intact", 500, CSiegeAltar::kIntact, false},
        {"under half breaks it", 499, CSiegeAltar::kBroken, true},
        {"a heal while broken changes nothing by damage", 900, CSiegeAltar::kBroken, true},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.name);
        AttackResult r = Hit(1, s.hpAfter);
        EXPECT_TRUE(altar.ApplyDamage(nullptr, r));
        EXPECT_EQ(altar.GetMotion(), s.motion);
        EXPECT_EQ(altar.IsBroken(), s.broken);
    }
    // The last hit left 900 of 1000. Unlike another hit, this direct call brings the intact motion
    // back.
    altar.ChangeMotion();
    EXPECT_EQ(altar.GetMotion(), CSiegeAltar::kIntact) << "the server's heal mends it";
    AttackResult death = Hit(900, 0);
    altar.ApplyDeath(nullptr, death);
    EXPECT_EQ(altar.GetMotion(), CSiegeAltar::kDestroyed);
    EXPECT_EQ(altar.GetLevel(), 1);
}

TEST(Siege, GateRecordsLevelsAndADeadGateNeverShowsItsCollisionAgain) {
    // Goes through the factory so that the class type is checked to produce a gate, not just some
    // object.
    std::unique_ptr<CObj2D> made(CFactory::CreateObj(CSiegeGate::kClassType));
    auto* gate = dynamic_cast<CSiegeGate*>(made.get());
    ASSERT_NE(gate, nullptr);
    // The gate's own record is a string and one byte. Comparing the offset with the size proves
    // that all of it was consumed.
    BodyReader own(Body().str("gate").u8(7));
    gate->Serialize(own.ar);
    EXPECT_EQ(own.ar.GetOffset(), own.bytes.size());
    // Pairs of level and expected motion: 3 and 4 give 1, 5 gives 2, and the rest give 0,
    // including 6, which lies above the highest damaged level.
    const std::pair<int, int> levels[] = {{0, 0}, {2, 0}, {3, 1}, {4, 1}, {5, 2}, {6, 0}};
    for (auto [level, motion] : levels) {
        CSiegeGate g;
        // The level is the last byte of the around record, so a field misread earlier would give a
        // wrong level or a wrong offset.
        BodyReader around(Body().u16(1).u16(2).i16(10).i16(20).str("").u8(0).u8(0).u8(0).u8(0).u8(0).u8(level));
        g.SerializeAround(around.ar);
        EXPECT_EQ(around.ar.GetOffset(), around.bytes.size()) << level;
        EXPECT_EQ(g.GetLevel(), level);
        EXPECT_EQ(g.GetLevelToMotion(), motion) << level;
    }
    // The hit points must be 0 before the name record arrives, because both that record and the
    // update after it are checked for leaving a dead gate's collision hidden.
    gate->GetAttr()->SetCurValue(CAttrCtrl::kHP, 0);
    // The body is empty, yet the gate counts as named afterwards.
    BodyReader name(Bytes{});
    gate->SerializeAroundName(name.ar, 0);
    EXPECT_TRUE(gate->IsNamed());
    EXPECT_FALSE(gate->IsCollisionShown());
    gate->OnUpdate(0.1f);
    EXPECT_FALSE(gate->IsCollisionShown());
    EXPECT_FALSE(gate->isVisible());
}

TEST(Siege, StatueNamesKeepSixtyThreeCharacters) {
    CSiegeStatue statue;
    // Seven characters over the limit. The reader must still consume all 70, or the third name
    // would start in the middle of this one.
    const std::string longName(70, 'k');
    BodyReader names(Body().str("first").str(longName).str("third"));
    statue.SerializeAroundName(names.ar, 0);
    EXPECT_EQ(names.ar.GetOffset(), names.bytes.size());
    EXPECT_EQ(statue.GetName(1), std::string(63, 'k'));
    EXPECT_EQ(statue.GetName(true), std::string(63, 'k'));
    EXPECT_EQ(statue.GetName(2), "third");
}

// The statue carries its mark (tag 400) from its first update; the player's re-alert bit 6 hides it,
// and without the player's record it is left as it is.
TEST(Siege, TheStatuesMarkShowsUnlessThePlayersReAlertBitHidesIt) {
    CSiegeStatue statue;
    // The mark does not come from the constructor being asked for it but from this update, so the
    // lookup by tag has to follow it.
    statue.OnUpdate(0.05f);
    plat::scene::Node* mark = statue.getChildByTag(CSiegeStatue::kMarkTag);
    ASSERT_NE(mark, nullptr);
    EXPECT_TRUE(mark->isVisible()) << "no player record: as it is";
    // Asking for the instance creates the player's record, which is why the check without a record
    // comes earlier.
    CUserAddInfo* info = CUserAddInfo::GetInstance();
    info->SetDataClientReAlert(6, true);
    statue.OnUpdate(0.05f);
    EXPECT_EQ(statue.getChildByTag(CSiegeStatue::kMarkTag), mark) << "made once";
    EXPECT_FALSE(mark->isVisible());
    info->SetDataClientReAlert(6, false);
    statue.OnUpdate(0.05f);
    EXPECT_TRUE(mark->isVisible());
    // The record is a singleton. Removing it lets later tests start without a player record again.
    CUserAddInfo::DestroyInstance();
}

TEST(Siege, StatusRecordAndEntry) {
    struct Case {
        int status;
        bool flag;
        int side;
        bool enter;
    };
    // Status 3 admits side 0 without the flag, while status 2 needs the flag. Status 4 admits side
    // 1 but not side 3, and status 1 refuses even side 1 with the flag set.
    const Case cases[] = {{3, false, 0, true}, {2, true, 0, true},   {2, false, 0, false},
                          {4, false, 1, true}, {4, false, 3, false}, {1, true, 1, false}};
    for (const Case& c : cases) {
        // Joins status and side into one number, so status 4 with side 3 is traced as 43.
        SCOPED_TRACE(c.status * 10 + c.side);
        CGuild::GetInstance()->m_nTerritoryStatus = c.side;
        CSiegeManager manager;
        BodyReader record(Body().u8(c.status).f64(90.5).u8(c.flag ? 1 : 0));
        manager.SerializeClient(record.ar);
        EXPECT_EQ(record.ar.GetOffset(), record.bytes.size());
        EXPECT_EQ(manager.GetStatus(), c.status);
        EXPECT_EQ(manager.m_dRemainTime, 90.5);
        EXPECT_EQ(manager.IsActiveEnter(), c.enter);
    }
    *CGuild::GetInstance() = CGuild();
}

// Each siege message read whole through the game connection's dispatch, with and without an object,
// and cut short; the siege state and the zone's altar take what they say.
TEST(SiegeMessages, TheStateAndTheAltarFollowTheServer) {
    AddNetMsgHandler(CNetGameBase::GetInstance());
    SiegeField field(1); // the defenders
    CSiegeAltar altar;
    altar.GetAttr()->SetCurValue(CAttrCtrl::kMaxHP, 1000);
    altar.GetAttr()->SetCurValue(CAttrCtrl::kHP, 1000);
    // The hit point message carries no object id. The altar is found through this key in the
    // active player's zone.
    field.zone.SetObjKey("id_altar", &altar);
    // The handlers write to the global manager, so its state is copied here and put back at the
    // end.
    const CSiegeManager kept = g_SiegeManager;
    struct Case {
        unsigned code;
        Bytes body;
        std::function<void()> check;
    };
    // The order counts: the hit point message is last and leaves the altar at 400, which the final
    // check relies on. An empty guild name is replaced by a localized text instead of being stored
    // as it is.
    const Case cases[] = {
        {21010, Body().u8(3).f64(120.0).u8(1),
         [] {
             EXPECT_EQ(g_SiegeManager.GetStatus(), 3);
             EXPECT_EQ(g_SiegeManager.m_dRemainTime, 120.0);
             EXPECT_TRUE(g_SiegeManager.m_bFlag);
         }},
        {1391, Body().str("Owls"), [] { EXPECT_EQ(g_SiegeManager.m_strDefenceGuildName, "Owls"); }},
        {1391, Body().str(""), [] { EXPECT_EQ(g_SiegeManager.m_strDefenceGuildName, LocalText("수성길드없음")); }},
        {1393, Body().u64(0x1122334455ULL), [] { EXPECT_EQ(g_SiegeManager.m_idDefenceLeader, 0x1122334455ULL); }},
        {1403, Body().u32(400),
         [&altar] {
             EXPECT_EQ(altar.GetHP(), 400.0);
             EXPECT_EQ(altar.GetMotion(), CSiegeAltar::kBroken) << "under half its hit points";
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        // The handlers get their target from global state, so the result must be the same with a
        // null object and with the player.
        for (CObj2D* obj : {static_cast<CObj2D*>(nullptr), static_cast<CObj2D*>(&field.me)}) {
            Bytes body = c.body;
            // One byte beyond the body. If a handler read too far, the offset would exceed the
            // body's size.
            body.push_back(0xAB);
            BodyReader in(body);
            CNetGameBase::GetHandler(c.code).Call(in.ar, obj);
            EXPECT_EQ(in.ar.GetOffset(), c.body.size());
            c.check();
        }
        // Cut short, nothing changes.
        const CSiegeManager before = g_SiegeManager;
        const double hp = altar.GetHP();
        // Dropping the final byte leaves the last field incomplete, and the handler must notice
        // this before it stores anything.
        BodyReader cut(Bytes(c.body.begin(), c.body.end() - 1));
        CNetGameBase::GetHandler(c.code).Call(cut.ar, nullptr);
        EXPECT_EQ(g_SiegeManager.GetStatus(), before.GetStatus());
        EXPECT_EQ(g_SiegeManager.m_strDefenceGuildName, before.m_strDefenceGuildName);
        EXPECT_EQ(g_SiegeManager.m_idDefenceLeader, before.m_idDefenceLeader);
        EXPECT_EQ(altar.GetHP(), hp);
    }
    // Without an altar in the zone the hit points go nowhere.
    field.zone.EraseObjKey("id_altar");
    // With the key gone, the 10 sent here must not reach the altar, which still exists and keeps
    // its 400.
    BodyReader lost(Body().u32(10));
    CNetGameBase::GetHandler(1403).Call(lost.ar, nullptr);
    EXPECT_EQ(altar.GetHP(), 400.0);
    g_SiegeManager = kept;
}

TEST(UserShortcuts, AnswerNeutrallyBeforeThePlayerExists) {
    // Another test may have left an active player, and the neutral answers hold only without one.
    CObj2D::ClearActiveObj();
    EXPECT_FALSE(User::IsUser());
    EXPECT_EQ(User::GetName(), "");
    EXPECT_EQ(User::GetBuff(), nullptr);
    EXPECT_EQ(User::GetAttr(), nullptr);
    EXPECT_EQ(User::GetCommand(), nullptr);
    EXPECT_EQ(User::GetId(), 0u);
    EXPECT_EQ(User::GetLevel(), 0);
    EXPECT_FALSE(User::IsAttackMotion());
    CUser2D me;
    me.SetId(9);
    me.SetName("Aria");
    me.SetLevel(31);
    me.SetSiegeType(3);
    // From here the shortcuts answer from this object, so its values are set beforehand.
    me.ApplyActiveObj();
    EXPECT_TRUE(User::IsUser());
    EXPECT_EQ(User::GetName(), "Aria");
    EXPECT_EQ(User::GetId(), 9u);
    EXPECT_EQ(User::GetLevel(), 31);
    EXPECT_EQ(User::GetSiegeType(), 3);
    EXPECT_EQ(User::GetCommand(), me.GetCommand());
    // The player is a local object and must stop being the active one before it goes out of scope.
    CObj2D::ClearActiveObj();
}

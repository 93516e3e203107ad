// What the local player may select, pick, attack and auto-hunt among the movers, by zone kind first.
#include <cctype>
#include <typeinfo>

#include "core/Registered.h"
#include "data/PropMover.h"
#include "shell/ClientOption.h"
#include "world/IdMgr.h"
#include "world/Mover2D.h"
#include "world/PlayerStanding.h"
#include "world/Trigger.h"
#include "world/User2D.h"
#include "world/Zone2D.h"

IMPLEMENT_REGISTERED_SLOT_GETTER(CMover2D::HellgardenWarHook, s_pfnHellgardenWar, CMover2D::SetHellgardenWarHook,
                                 CMover2D::GetHellgardenWarHook)

namespace {

// Zone instance kinds the rules tell apart.
constexpr int kInstanceDestroyedSanctuary = 3;
constexpr int kInstanceInfinityTower = 4;
constexpr int kInstanceBattleField = 8;
constexpr int kInstanceSiege = 12;
constexpr int kInstanceAgitWar = 18;
constexpr int kInstanceDevilDungeon = 20;
// A mover record of this control kind belongs to the labyrinth's hell-garden war.
constexpr int kKindHellGarden = 43;

// The zone kinds that rule attacks, picks and hunts by rules of their own.
constexpr bool IsRuledZone(int instance) {
    constexpr unsigned kRuled = 1u << kInstanceDestroyedSanctuary | 1u << kInstanceInfinityTower |
                                1u << kInstanceBattleField | 1u << kInstanceSiege | 1u << kInstanceAgitWar |
                                1u << kInstanceDevilDungeon;
    return static_cast<unsigned>(instance) < 32 && (kRuled >> instance & 1u) != 0;
}

int InstanceOf(const CMover2D* mover) {
    const CZone2D* zone = mover->GetZone();
    return zone ? zone->GetInstanceType() : -1;
}

bool IsMoverOrUser(const CObj2D* obj) {
    return obj && (obj->GetClassType() == OBJTYPE_MOVER || obj->GetClassType() == OBJTYPE_USER);
}

bool IsHellgardenWar(int zone) {
    return s_pfnHellgardenWar && s_pfnHellgardenWar(zone);
}

bool InLocalParty(const CMover2D* mover) {
    const CUser2D* user = CUser2D::GetActiveUser();
    return mover && mover->GetClassType() == OBJTYPE_USER && user &&
           user->IsSamePartyWithUser(const_cast<CUser2D*>(static_cast<const CUser2D*>(mover)));
}

// Character keys compare in lower case.
std::string LowerKey(const CMover2D* mover) {
    std::string key = mover->GetCharacterKey();
    for (char& c : key) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return key;
}

} // namespace

int CMover2D::GetRecordRace() const {
    const PropMover* prop = GetPropMover(true);
    return prop ? prop->race : 0;
}

// A monster of the player's own race is spared. A player whose race is not known yet (0: its class
// not read) has no race to share: every monster of race 0 would otherwise be spared with it.
static bool IsOwnRaceMonster(int recordRace, const CUser2D* user) {
    return user && user->GetRace() != 0 && recordRace == user->GetRace();
}

bool CMover2D::IsPersona() const {
    auto* self = const_cast<CMover2D*>(this);
    if (!IsPlayerSimilar() || !self->GetEquipment()) return false;
    if (m_nClassType == OBJTYPE_USER) {
        const auto* player = static_cast<const CUser2D*>(this);
        if (player->GetSiegeType() == 1 && player->IsGuildLeader()) return true;
    }
    const CClientOption* options = CClientOption::m_pInstance;
    if (m_nPersona > 0 && options && ((options->GetUInt64() >> OPTION_BIT_COSTUME) & 1) != 0) return true;
    CBuff* buffs = self->GetBuff();
    return buffs->IsMorph() || buffs->FindWithKind2(kBuffKindPersona);
}

const CMover2D* CMover2D::GetSelfMaster() const {
    const CMover2D* master = GetMaster();
    return master ? master : this;
}

CMover2D* CMover2D::GetClone() const {
    CIdMgr* ids = CIdMgr::m_pInstance;
    CObj2D* clone = ids && m_idClone ? ids->GetObj(m_idClone) : nullptr;
    return IsMoverOrUser(clone) ? static_cast<CMover2D*>(clone) : nullptr;
}

bool CMover2D::IsFreePKMode(const CCtrl2D* other) const {
    if (IsMoverOrUser(other)) {
        const CMover2D* master = static_cast<const CMover2D*>(other)->GetSelfMaster();
        if (master->GetClassType() == OBJTYPE_USER && master->IsCriminal()) return true;
    }
    const CUser2D* user = CUser2D::GetActiveUser();
    return user && user->IsPVPMode();
}

bool CMover2D::IsMyCombatServant() const {
    const CObj2D* active = CObj2D::m_pActiveObj;
    return (GetContentType() == CONTENT_SUMMON || GetContentType() == CONTENT_MERCENARY) && active &&
           m_idOwner == active->GetId();
}

bool CMover2D::IsSelectableBase() const {
    return IsSelectableWith(nullptr, false);
}

bool CMover2D::IsHuntable(bool flag) const {
    return CCtrl2D::IsHuntable(flag) && m_tmHunt.IsTimeOut() &&
           (IsPeaceful() || IsMonster() || IsBattleMatchChar() || IsCombatServant());
}

bool CMover2D::IsPickable() {
    switch (InstanceOf(this)) {
    case kInstanceDestroyedSanctuary: return IsAttackableInDungeon();
    case kInstanceInfinityTower: return IsAttackableInInfinityTower();
    case kInstanceBattleField: return true;
    case kInstanceSiege: return IsAttackableInSiege();
    case kInstanceAgitWar: return IsAttackableInAgitWar();
    case kInstanceDevilDungeon: return IsAttackableInDevilDungeon();
    default: break;
    }
    if (!CCtrl2D::IsPickable()) return false;
    if (m_nQuestMark == 1 || m_nQuestMark == 2 || m_nQuestMark == 4 || m_nQuestMark == 5) return true;
    const PropMover* prop = GetPropMover(true);
    const int kind = prop ? prop->moverKind : 0;
    if (IsPeaceful() && GetHandlingType() == 1 && kind != 1) return false;
    if (IsSiege()) {
        const std::string key = LowerKey(this);
        if (key == "siege_def") return false;
        IPlayerStanding& standing = PlayerStanding();
        if (!standing.IsGuild()) return false;
        if (standing.GetTerritoryStatus() != IPlayerStanding::kTerritoryAttack) return IsLive();
        return standing.CanInstallArm(GetIndex()) && key == "siege_atk" && IsDeath();
    }
    const CMover2D* master = GetSelfMaster();
    if (master->IsActiveObj()) return !IsServant();
    if (IsServant()) {
        const CMover2D* owner = GetMaster();
        if (owner && owner->IsPlayer() && InLocalParty(owner)) return false;
        return IsFreePKMode(this);
    }
    if (IsFiveBattle()) return IsLive() && m_nFiveBattleTeam > 0;
    if (!IsMonster()) return true;
    const CUser2D* user = CUser2D::GetActiveUser();
    if (IsOwnRaceMonster(GetRecordRace(), user)) return false;
    if (prop && prop->ctrlKind == kKindHellGarden) return IsHellgardenWar(m_pZone ? m_pZone->GetZoneId() : 0);
    if (!m_pTrigger) return true;
    return m_pTrigger->DecideCondition(CObj2D::m_pActiveObj, nullptr);
}

bool CMover2D::IsAttackable() const {
    // Most movers around are monsters of a zone of no special kind whose record was found as it is
    // now: they are answered here, in the order of the whole rule, from the fields beside the content
    // type. Every other mover, and any monster while the player's race is not set, takes the whole rule.
    if (m_nContentType == CONTENT_MONSTER) {
        const PropMoverCache& cache = m_propMoverCache;
        CObj2D* const active = CObj2D::m_pActiveObj;
        const CUser2D* user =
            active && active->GetClassType() == OBJTYPE_USER ? static_cast<const CUser2D*>(active) : nullptr;
        const unsigned records = CPropCtrl::GetRecordsGeneration();
        const KeptProp& kept = m_keptProp;
        if (cache.table && cache.table == CPropMover::m_pInstance && cache.generation == records &&
            cache.index == GetPrimaryIndex() && !(kept.taken && kept.generation != records) &&
            !(user && user->m_nRace == 0) && !(m_pZone && IsRuledZone(m_pZone->GetInstanceType()))) {
            const PropMover* prop = cache.prop;
            if (user && (prop ? prop->race : 0) == user->m_nRace) return false;
            if (prop && prop->ctrlKind == kKindHellGarden) return IsHellgardenWar(m_pZone ? m_pZone->GetZoneId() : 0);
            // IsCtrlAttackable for a monster: selectable (CCtrl2D::IsSelectableBase, not disappearing, its
            // record's kind neither 0 nor 4), handled (the server's handling type, else the kept record's,
            // which is current), of an object type, not invincible.
            if (!CCtrl2D::IsSelectableBase() || IsDisappear()) return false;
            if (prop && (prop->moverKind == 0 || prop->moverKind == 4)) return false;
            const int handling = m_nHandlingType != -1 ? m_nHandlingType : kept.prop ? kept.prop->handlingType : 0;
            return handling == 1 && GetBaseType() != 0 && (!CCtrl2D::IsInvincible() || IsPlayer());
        }
    }
    return IsAttackableByKind();
}

[[gnu::noinline]] bool CMover2D::IsAttackableByKind() const {
    // A peaceful NPC of a zone of no special kind is handled only with a sheet. One whose look the
    // catalogue names nothing for, and which asking for its sheet again would leave as it is, is
    // answered without asking.
    if (m_nContentType == CONTENT_PEACEFUL) {
        const PropMoverCache& cache = m_propMoverCache;
        if (cache.table && cache.table == CPropMover::m_pInstance &&
            cache.generation == CPropCtrl::GetRecordsGeneration() && cache.index == GetPrimaryIndex() &&
            !(m_pZone && IsRuledZone(m_pZone->GetInstanceType()))) {
            const PropMover* prop = cache.prop;
            const int kind = prop ? prop->moverKind : 1;
            // IsCtrlAttackable for a peaceful mover, and its record of the attacked kind (1).
            if (!CCtrl2D::IsSelectableBase() || IsDisappear()) return false;
            // IsHandleable asks GetSprPack, which asks ApplySprite. For a mover of exactly this class (its
            // ApplySprite and LoadSprPack are this class's) whose look is the one LoadSprPack remembers having
            // no pack, that finds none and changes nothing when nothing its path sets is left to set: no
            // pack or frame, model kind 0 or a model node, no transformation, no shadow off its layer.
            const NoLookMemo& memo = m_noLook;
            const bool knownWithoutLook =
                !m_pSprPack && !m_pSprite && memo.valid && memo.generation == CModelManager2D::GetLabelsGeneration() &&
                memo.category == m_wCategory && memo.index == m_wIndex && memo.motion == m_wMotion &&
                memo.variant == (GetPromotion() == 2 ? 1 : -1) && (m_pModelNode || m_nModelKind == 0) &&
                m_nTransFormKind == 0 && !(m_pShadowNode && !m_pShadowNode->getParent()) &&
                typeid(*this) == typeid(CMover2D);
            if (knownWithoutLook || !const_cast<CMover2D*>(this)->IsHandleable()) return false;
            return GetHandlingType() == 1 && GetBaseType() != 0 && (!CCtrl2D::IsInvincible() || IsPlayer()) &&
                   kind == 1;
        }
    }
    const PropMover* prop = GetPropMover(true);
    const CUser2D* user = CUser2D::GetActiveUser();
    if (IsMonster()) {
        if (IsOwnRaceMonster(prop ? prop->race : 0, user)) return false;
        if (prop && prop->ctrlKind == kKindHellGarden) return IsHellgardenWar(m_pZone ? m_pZone->GetZoneId() : 0);
    }
    if (m_pZone) {
        if (IsPet()) return false;
        switch (InstanceOf(this)) {
        case kInstanceDestroyedSanctuary: return IsAttackableInDungeon();
        case kInstanceInfinityTower: return IsAttackableInInfinityTower();
        case kInstanceBattleField: return IsAttackableInBattleField();
        case kInstanceSiege: return IsAttackableInSiege();
        case kInstanceAgitWar: return IsAttackableInAgitWar();
        case kInstanceDevilDungeon: return IsAttackableInDevilDungeon();
        default: break;
        }
    }
    if (IsServant() && !IsCombatServant()) return false;
    if (IsCombatServant()) {
        const CMover2D* owner = GetMaster();
        if (owner && owner->IsLive()) return owner->IsAttackable();
        if (owner && user && m_idTarget == user->GetId()) return true;
    }
    // A carriage is fought only by the party that holds it as its rival's.
    if (IsCarriage()) {
        IPlayerStanding::RivalParty party;
        return PlayerStanding().GetRivalParty(party) && party.idRival != 0 && party.carriage &&
               party.idCarriage == m_dwId;
    }
    if (IsFiveBattle()) return IsLive() && m_nFiveBattleTeam > 0;
    const int kind = prop ? prop->moverKind : 1;
    return IsCtrlAttackable(prop, true) && !(IsPeaceful() && kind != 1);
}

bool CMover2D::IsAttackableInSiege() const {
    if (!IsSelectableBase()) return false;
    if (IsServant()) {
        const CMover2D* owner = GetMaster();
        return IsFreePKMode(this) && owner && owner->IsPlayer() && !InLocalParty(owner);
    }
    if (IsSiege()) {
        const std::string key = LowerKey(this);
        if (key == "siege_def" || key == "siege_atk") return false;
        return GetPosition().z == 0;
    }
    if (!IsMonster()) return true;
    IPlayerStanding& standing = PlayerStanding();
    return !(standing.IsGuild() && standing.GetTerritoryStatus() == IPlayerStanding::kTerritoryOwn);
}

bool CMover2D::IsAttackableInAgitWar() const {
    if (IsServant()) {
        const CMover2D* owner = IsCombatServant() ? GetMaster() : nullptr;
        return owner && owner->IsPlayer() && owner->IsAttackableInAgitWar();
    }
    if (!IsMonster()) return true;
    const CUser2D* user = CUser2D::GetActiveUser();
    if (user && user->GetAgitSide() != 0) return m_nAgitSide != user->GetAgitSide();
    return true;
}

bool CMover2D::IsAttackableInDevilDungeon() const {
    return !IsServant() && !IsPlayer();
}

bool CMover2D::IsAttackableInDungeon() const {
    return CCtrl2D::IsAttackable() && IsMonster();
}

bool CMover2D::IsAttackableInInfinityTower() const {
    return CCtrl2D::IsAttackable() && IsMonster();
}

bool CMover2D::IsAttackableInBattleField() const {
    if (!CCtrl2D::IsAttackable()) return false;
    if (!IsServant()) return true;
    if (!IsCombatServant()) return false;
    const CMover2D* owner = GetMaster();
    return owner ? owner->IsAttackableInBattleField() : true;
}

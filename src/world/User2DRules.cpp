// A player's PvP mode and the rules by which the local player may fight another player.
#include "platform/scene/sprite.h"
#include "render/AniSpritePack.h"
#include "render/ShaderSprite.h"
#include "shell/SoundPlayer.h"
#include "world/PlayerStanding.h"
#include "world/User2D.h"
#include "world/World.h"
#include "world/Zone2D.h"

namespace {

// The attribute that keeps a player out of every fight.
constexpr int kAttrUntouchable = 21;
// Stops the build if the set shrinks to 21 slots or fewer, since IsAttackable reads slot 21
// without a range check.
static_assert(kAttrUntouchable < CAttrMover::kLength, "a slot of every player's set");
// Battlefield zones whose names show the teams.
constexpr unsigned short kBattleFieldZoneA = 1250;
constexpr unsigned short kBattleFieldZoneB = 1251;

using plat::core::Color3B;
const Color3B kBlue(0, 0, 255);
const Color3B kRed(255, 0, 0);
const Color3B kOtherRace(230, 0, 18);
const Color3B kCrimeMode(98, 102, 253);
const Color3B kParty(84, 181, 255);
const Color3B kNormal(240, 240, 240);

// The rules below are const while GetBuff is called on a non-const player, hence the cast. Use the
// result for questions, not to change buffs.
CBuff* BuffsOf(const CUser2D* user) {
    return const_cast<CUser2D*>(user)->GetBuff();
}

// A missing zone or instance counts as outside a town, so war rules then treat the player as being
// in the open.
bool InTown(const CUser2D* user) {
    const CZone2D* zone = user->GetZone();
    const CZoneInstance* instance = zone ? zone->GetZoneInstance() : nullptr;
    return instance && instance->IsTown();
}

// The war list is asked with p's guild alone, so `a` has to be the local player, as in both
// callers. A local player with guild id 0 has no war opponents.
bool IsWarOpponent(const CUser2D* a, const CUser2D* p) {
    if (a->GetGuildId() == 0) return false;
    return PlayerStanding().IsWarGuild(p->GetGuildId());
}

} // namespace

void CUser2D::SetPVPMode(bool on) {
    // Compares before the mode is stored, so setting the same mode again plays no sound. The
    // sprite's visibility is still refreshed.
    if (on != m_bPVPMode)
        if (CSoundPlayer* sound = CSoundPlayer::GetInstance())
            sound->PlayWithFileName(on ? "snd_pvp_on.mp3" : "snd_pvp_off.mp3", 1.0f, false);
    m_bPVPMode = on;
    if (m_pPvpModeSprite) m_pPvpModeSprite->setVisible(on);
}

bool CUser2D::IsPersona() const {
    if (m_pZone) {
        // Must come before the siege test: a guild leader of siege type 1 keeps the persona where
        // everyone else in the siege loses it.
        if (m_nSiegeType == 1 && IsGuildLeader()) return true;
        if (m_pZone->IsSiege()) return false;
    }
    if (!m_bShowAvatar) return false;
    CBuff* buffs = BuffsOf(this);
    return m_nPersona > 0 || (buffs && (buffs->IsMorph() || buffs->FindWithKind2(kBuffKindPersona)));
}

void CUser2D::SetOutRageAttackBuffCallback() {
    constexpr int kAuraTag = 60, kAuraZ = 60, kBuffSpriteZ = 59, kBuffShader = 9;
    const int race = GetRace();
    // Races other than 1 and 2 have no such buff and register nothing.
    const int buff = race == 2 ? kOutRageAttackBuffRace2 : race == 1 ? kOutRageAttackBuffRace1 : 0;
    if (buff == 0) return;
    // The callback holds a bare `this`, so it may run only while this player exists.
    GetBuff()->AddApplyCallbackFunc(buff, [this](bool applied) {
        // The aura node is made on the first call, even one that reports the buff's end, and stays
        // when the buff sprite is removed.
        if (m_pPartsMap && !m_pPartsMap->m_pAuraNode) {
            m_pPartsMap->m_pAuraNode = plat::scene::Sprite::create();
            if (m_pPartsMap->m_pAuraNode) addChild(m_pPartsMap->m_pAuraNode, kAuraZ, kAuraTag);
        }
        if (!applied) {
            // Removed by name because the aura node carries the same tag, 60; the name set at the
            // end of this callback is what makes this work.
            removeChildByName(kOutRageAttackBuffName, true);
            return;
        }
        CShaderSpriteColor* sprite = CShaderSpriteColor::create();
        if (!sprite) return;
        addChild(sprite, kBuffSpriteZ, kAuraTag);
        sprite->SetShader(kBuffShader);
        sprite->setName(kOutRageAttackBuffName);
    });
}

bool CUser2D::IsPVPEnvironment() const {
    return m_pZone && m_pZone->IsAttr(kZoneAttrPVP);
}

// Answers for the local player. Another player's crime buff is tested directly in IsAttackable and
// GetNameColor.
bool CUser2D::IsCrimeMode() {
    CUser2D* user = GetActiveUser();
    return user && user->GetBuff()->IsBuff(kBuffCrimeMode);
}

bool CUser2D::IsCriminal() const {
    CBuff* buffs = BuffsOf(this);
    if (buffs->Getlength() == 0) return false;
    // Both ends of the id range count, and one buff in it is enough.
    for (int id = kBuffCriminalFirst; id <= kBuffCriminalLast; ++id)
        if (buffs->IsBuff(id)) return true;
    return false;
}

bool CUser2D::IsHuntable(bool flag) const {
    // NOLINTNEXTLINE(bugprone-parent-virtual-call): the control's hunt rule; the mover's is for other movers
    if (!CCtrl2D::IsHuntable(flag)) return false;
    const CUser2D* a = GetActiveUser();
    // Without a local player there is no war to consider, so the control's rule alone decides.
    if (!a) return true;
    if (IsWarOpponent(a, this)) return !InTown(this);
    return true;
}

// Decides in order, the first matching rule winning: special instances, party and guild, war,
// protection, crime, zone, race, then the level-bound cases. Moving a test changes who may be
// fought.
bool CUser2D::IsAttackable() const {
    const CUser2D* a = GetActiveUser();
    if (!a) return false;
    if (!IsCtrlAttackable(nullptr, false) || !m_pZone) return false;
    // These instance types replace the ordinary rules entirely; party, buffs, race and level are
    // not asked there.
    switch (m_pZone->GetInstanceType()) {
    // A one-on-one match is fought until its result arrives.
    case 9: return !PlayerStanding().IsOneOnOneMatchOver();
    case 8: return IsAttackableInBattleField();
    case 12: return IsAttackableInSiege();
    case 18: return IsAttackableInAgitWar();
    case 20: return IsAttackableInDevilDungeon();
    default: break;
    }
    CBuff* mine = BuffsOf(this);
    // Most players carry no buff: their buff questions below are answered by this one.
    const bool anyBuff = mine->Getlength() != 0;
    const bool criminalOrCrime = IsCriminal() || (anyBuff && mine->IsBuff(kBuffCrimeMode));
    if (a->IsSameParty(m_idParty)) return false;
    if (a->IsSameGuild(m_idGuild)) return false;
    // Outside a town a war opponent may be fought at once, before any protection is asked. In a
    // town only a criminal or crime-mode opponent gets past here, and still has to pass the
    // protection tests below.
    if (IsWarOpponent(a, this)) {
        if (!InTown(this)) return true;
        if (!criminalOrCrime) return false;
    }
    if (m_attr.GetSlotValue(kAttrUntouchable) != 0 || (anyBuff && mine->IsBuff(kBuffUntouchable))) return false;
    if (BuffsOf(a)->FindWithKind2(kBuffKindPeace)) return false;
    // Comes before the target's own peace buff and the zone's PvP ban, so neither shields a
    // criminal. The untouchable state and the local player's peace buff, tested above, still do.
    if (criminalOrCrime) return true;
    if (anyBuff && mine->FindWithKind2(kBuffKindPeace)) return false;
    if (m_pZone->IsAttr(kZoneAttrNoPVP)) return false;
    if (a->GetRace() != GetRace()) return true;
    if (IsBattleMatchChar()) return true;
    // Reached by players of the same race only. Both need level 10: 12 against 9 ends in false,
    // even for rival parties.
    if (a->GetLevel() >= 10 && GetLevel() >= 10) {
        IPlayerStanding::RivalParty party;
        // The test against 0 keeps an unset rival from matching a player whose party id is 0.
        if (PlayerStanding().GetRivalParty(party) && party.idRival != 0 && party.idRival == m_idParty) return true;
        if (IsFreePKMode(this)) return !a->IsSamePartyWithUser(const_cast<CUser2D*>(this));
    }
    return false;
}

bool CUser2D::IsAttackableInBattleField() const {
    const CUser2D* a = GetActiveUser();
    return IsCtrlAttackable(nullptr, false) && a && a->m_nBattleFieldTeam != m_nBattleFieldTeam;
}

bool CUser2D::IsAttackableInSiege() const {
    const CUser2D* a = GetActiveUser();
    // A local player of type 0 attacks nobody, but a target of type 0 can be attacked: 1 against 0
    // is true, 0 against 1 false.
    return IsCtrlAttackable(nullptr, false) && a && a->m_nSiegeType != 0 && a->m_nSiegeType != m_nSiegeType;
}

bool CUser2D::IsAttackableInAgitWar() const {
    const CUser2D* a = GetActiveUser();
    // Guild id 0 bars the local player from attacking, not a target from being attacked.
    return IsCtrlAttackable(nullptr, false) && a && a->m_idGuild != 0 && a->m_idGuild != m_idGuild;
}

// Team colours come first; a player without a matching team or side falls through to the ordinary
// colours.
Color3B CUser2D::GetNameColor() {
    const CUser2D* a = GetActiveUser();
    if (m_pZone) {
        const unsigned short zoneId = m_pZone->GetZoneId();
        if ((zoneId == kBattleFieldZoneA || zoneId == kBattleFieldZoneB) && m_nBattleFieldTeam != 0) {
            if (m_nBattleFieldTeam == 2) return kBlue;
            if (m_nBattleFieldTeam == 1) return kRed;
        } else if (m_pZone->IsSiege()) {
            if (m_nSiegeType == 1) return kBlue;
            if (m_nSiegeType == 3) return kRed;
        }
        if (m_pZone->IsAgitWar() && a) {
            // Colours follow the side, not friend or foe: side 2 is blue and side 1 red. For a
            // local player on side 1, guild mates are red and everyone else blue.
            const bool sameGuild = a->m_idGuild == m_idGuild;
            if (a->m_nAgitSide == 2) return sameGuild ? kBlue : kRed;
            if (a->m_nAgitSide == 1) return sameGuild ? kRed : kBlue;
        }
    }
    if (IsActiveObj() || !a) return kNormal;
    // Race and criminal state outrank crime mode, which outranks party, so a party member in crime
    // mode shows the crime colour.
    if (GetRace() != a->GetRace() || IsCriminal()) return kOtherRace;
    if (GetBuff()->IsBuff(kBuffCrimeMode)) return kCrimeMode;
    if (a->IsSamePartyWithUser(this)) return kParty;
    return kNormal;
}

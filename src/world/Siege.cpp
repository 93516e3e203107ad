/*
 * Drives the three controls of the guild siege and holds the siege status sent by the server.
 * Records arrive in stages (own, around, name), and the gate lets its collision follow its life
 * only once the name stage has come. Damage and death pass through the base class as well as the
 * overrides here, which pick the altar's motion or hide the gate. The altar and the gate keep
 * their hit points in attribute blocks of their own, which the base pointer must stop using before
 * they are destroyed.
 */
#include "world/Siege.h"

#include <algorithm>
#include <cmath>

#include "core/Ar.h"
#include "core/PrefixPath.h"
#include "core/ResourcePath.h"
#include "render/AniSpritePack.h"
#include "resource/SprPack.h"
#include "ui/FactoryControl.h"
#include "ui/Label.h"
#include "world/HitDisplay.h"
#include "world/PlayerStanding.h"
#include "world/UserAddInfo.h"

CSiegeManager g_SiegeManager;

namespace {

constexpr int kSiegeSideAttack = 3;
constexpr int kSiegeSideDefence = 1;
// The client re-alert bit that hides the statue's mark.
constexpr int kReAlertStatueMark = 6;

// The hit points as a share of 100; a control whose points lie outside its maximum (a value that is
// not a hit point may share their slot) shows within 0 .. 100.
int HPRatio(const CCtrl2D* ctrl) {
    // NaN passes through std::clamp unchanged and casting it to int is undefined, so it becomes 0
    // first. The cast drops the fraction: 49.9 gives 49 and counts as under half, while 50.0 does
    // not.
    const CAttrCtrl* attr = ctrl->GetAttr();
    const double ratio = attr ? attr->GetValueWithRatio(CAttrCtrl::kHP, 100) : 0.0;
    return std::isnan(ratio) ? 0 : static_cast<int>(std::clamp(ratio, 0.0, 100.0));
}

// A value of 0 or less shows nothing, and a hit without an attacker is drawn in red.
void ShowGateNumber(CCtrl2D* gate, CCtrl2D* attacker, const AttackResult& result, int value) {
    if (value <= 0) return;
    const unsigned colour = attacker ? attacker->GetEffectColor(result, 0, gate, attacker) : CHitDisplay::HITCOLOR_RED;
    CHitDisplay::Get()->AddHit(gate->GetPosition(), value, true, result.nFlags, colour, false, 0, false);
}

// Limits the length in bytes: a name of 70 keeps its first 63, a shorter one is unchanged.
std::string Kept(std::string name) {
    if (name.size() > CSiegeStatue::kMaxName) name.resize(CSiegeStatue::kMaxName);
    return name;
}

} // namespace

// All three conditions must hold, so a defender (side 1) gets false even while the siege runs.
bool IsSiegeAttackable() {
    IPlayerStanding& standing = PlayerStanding();
    return standing.IsSiegePlaying() && standing.IsGuild() && standing.GetTerritoryStatus() == kSiegeSideAttack;
}

// ---- altar ------------------------------------------------------------------------------------------

CSiegeAltar::CSiegeAltar() : CCtrl2D(kClassType) {
    m_pAttr = &m_attrAltar;
}

CSiegeAltar::CSiegeAltar(const CVector3& position, int index, int frame) : CCtrl2D(position, 1, index, 0, frame) {
    // This base constructor is not given the class type, so it is set here.
    m_nClassType = kClassType;
    m_pAttr = &m_attrAltar;
}

CSiegeAltar::~CSiegeAltar() {
    // Members die before the base destructor runs; pointing back to the base's own block keeps
    // that destructor from reaching a destroyed m_attrAltar.
    m_pAttr = &m_attrCtrl;
}

void CSiegeAltar::OnJoinZone(CZone2D*) {
    ChangeMotion();
}

// The base call comes first, so the share is read after the damage. Once m_bBroken is set, further
// hits leave the motion alone; ChangeMotion or Revival2 clears it.
bool CSiegeAltar::ApplyDamage(CCtrl2D* attacker, AttackResult& result) {
    CCtrl2D::ApplyDamage(attacker, result);
    if (m_bBroken) return true;
    if (HPRatio(this) < 50) {
        m_bBroken = true;
        ShowMotion(kBroken);
    } else if (GetMotion() != kIntact) {
        ShowMotion(kIntact);
    }
    return true;
}

bool CSiegeAltar::ApplyDeath(CCtrl2D* attacker, AttackResult& result) {
    CCtrl2D::ApplyDeath(attacker, result);
    ShowMotion(kDestroyed);
    return true;
}

void CSiegeAltar::ChangeMotion() {
    if (IsDeath()) {
        // Acts only when the motion is not yet the destroyed one, so repeated calls do not restart
        // it.
        if (GetMotion() != kDestroyed) {
            ShowMotion(kDestroyed);
            if (CSprPack* pack = GetSprPack()) {
                const int section = m_animation.GetSection();
                // Jumps to the last frame, so an altar already dead on joining does not play its
                // fall. The end is exclusive: a section 10 to 18 gives frame 17, and an empty one
                // at 10 gives max(10, 9) = 10.
                SetFrameIndex(
                    static_cast<float>(std::max(pack->GetSectionBegin(section), pack->GetSectionEnd(section) - 1)));
            }
            m_bBroken = false;
        }
        return;
    }
    // Unlike ApplyDamage this also leads back from broken to intact: a heal from 40 to 60 changes
    // the motion and clears the flag.
    const int wanted = HPRatio(this) < 50 ? kBroken : kIntact;
    if (GetMotion() != wanted) {
        m_bBroken = wanted == kBroken;
        ShowMotion(wanted);
    }
}

void CSiegeAltar::Revival2() {
    m_bBroken = false;
    ShowMotion(kIntact);
}

// ---- gate -------------------------------------------------------------------------------------------

CSiegeGate::CSiegeGate() : CCtrl2D(kClassType) {
    m_pAttr = &m_attrGate;
}

CSiegeGate::CSiegeGate(const CVector3& position, int index, int frame) : CCtrl2D(position, 1, index, 0, frame) {
    m_nClassType = kClassType;
    m_pAttr = &m_attrGate;
}

CSiegeGate::~CSiegeGate() {
    // Same rule as for the altar: the base destructor must not see the gate's destroyed block.
    m_pAttr = &m_attrCtrl;
}

void CSiegeGate::Serialize(CAr& ar) {
    CCtrl2D::Serialize(ar);
    if (!ar.IsLoading()) return;
    // The string has no use here but must be read, since the byte kept next lies behind it.
    ar.GetString();
    m_nRecordByte = ar.GetByte();
}

void CSiegeGate::SerializeAround(CAr& ar) {
    CCtrl2D::SerializeAround(ar);
    if (ar.IsLoading()) m_nLevel = ar.GetByte();
}

void CSiegeGate::SerializeAroundName(CAr&, int) {
    // A gate that arrives dead is hidden at once, without waiting for an update.
    if (IsDeath()) DrawCollisionEx(false);
    m_bNamed = true;
}

bool CSiegeGate::OnUpdate(float dt) {
    // Comparing the remembered state with the gate's life makes DrawCollisionEx run only on a
    // change, not at each update.
    if (m_bNamed) {
        if (IsLive() && !m_bCollisionShown)
            DrawCollisionEx(true);
        else if (IsDeath() && m_bCollisionShown)
            DrawCollisionEx(false);
    }
    return CCtrl2D::OnUpdate(dt);
}

// A dead gate cannot be shown through this call. It leaves m_bCollisionShown as it was; only
// DrawCollisionEx records the state.
void CSiegeGate::DrawCollision(bool show) {
    if (IsDeath()) show = false;
    CCtrl2D::DrawCollision(show);
    setVisible(show);
}

void CSiegeGate::DrawCollisionEx(bool show) {
    m_bCollisionShown = show;
    // Names the base version on purpose: the gate's own override would turn show into false for a
    // dead gate.
    CCtrl2D::DrawCollision(show);
    setVisible(show);
}

int CSiegeGate::GetLevelToMotion() const {
    if (m_nLevel >= 0 && m_nLevel <= 2) return 0;
    if (m_nLevel == 3 || m_nLevel == 4) return 1;
    if (m_nLevel == 5) return 2;
    return 0;
}

bool CSiegeGate::ApplyDamage(CCtrl2D* attacker, AttackResult& result) {
    if (result.bHit) ShowGateNumber(this, attacker, result, result.nDamage);
    return CCtrl2D::ApplyDamage(attacker, result);
}

bool CSiegeGate::ApplyDeath(CCtrl2D* attacker, AttackResult& result) {
    // Shows the hit points left as the final number, so they are read before the base class
    // handles the death.
    ShowGateNumber(this, attacker, result, static_cast<int>(GetHP()));
    CCtrl2D::ApplyDeath(attacker, result);
    // Also records the hidden state, so the next OnUpdate finds nothing to change.
    DrawCollisionEx(false);
    return true;
}

// ---- statue -----------------------------------------------------------------------------------------

CSiegeStatue::CSiegeStatue() : CCtrl2D(kClassType) {}

CSiegeStatue::CSiegeStatue(const CVector3& position, int index, int frame) : CCtrl2D(position, 1, index, 0, frame) {
    m_nClassType = kClassType;
}

bool CSiegeStatue::OnUpdate(float dt) {
    // The mark is found by its tag and not held in a member; if creation fails, the next update
    // tries again.
    plat::scene::Node* mark = getChildByTag(kMarkTag);
    if (!mark) {
        mark = CAniSpritePack::CreateWithFileName(
            MakePathWithDir(PrefixPath::sprite, "t_bg_collect_effect_02.bin", true), 0.0f, true, true, true);
        if (mark) addChild(mark, 0, kMarkTag);
    }
    if (const CUserAddInfo* info = CUserAddInfo::m_pInstance; mark && info)
        mark->setVisible(!info->GetDataClientReAlert(kReAlertStatueMark));
    return CCtrl2D::OnUpdate(dt);
}

void CSiegeStatue::SerializeAround(CAr& ar) {
    CCtrl2D::SerializeAround(ar);
    if (ar.IsLoading()) m_nRecordByte = ar.GetByte();
}

void CSiegeStatue::SerializeAroundName(CAr& ar, int) {
    if (!ar.IsLoading()) return;
    // The three strings are read in order before ApplyInit, which needs names 1 and 2 for the
    // labels.
    for (std::string& name : m_strNames) name = Kept(ar.GetString());
    ApplyInit();
}

void CSiegeStatue::ApplyInit() {
    // Labels are built only while both are missing; later calls just renew their text, so a
    // repeated name record adds no second pair.
    if (!m_pUpperLabel && !m_pLowerLabel) {
        const plat::core::Size box(200, 50);
        m_pUpperLabel =
            CFactoryControl::MakeLabel(m_strNames[1], plat::core::Vec2(0, 0), 0, 15, box, 1, 1, false, false);
        m_pLowerLabel =
            CFactoryControl::MakeLabel(m_strNames[2], plat::core::Vec2(0, 0), 0, 12, box, 1, 1, false, false);
        // Both labels hang on their bottom centre: at a height of 100 the upper one sits at 100
        // and the lower one at 85.
        const float top = static_cast<float>(GetHeightMax());
        if (m_pUpperLabel) {
            m_pUpperLabel->setAnchorPoint(plat::core::Vec2(0.5f, 0.0f));
            m_pUpperLabel->setPosition(plat::core::Vec2(0, top));
            addChild(m_pUpperLabel, 100);
        }
        if (m_pLowerLabel) {
            m_pLowerLabel->setColor(plat::core::Color3B(255, 194, 0));
            m_pLowerLabel->setAnchorPoint(plat::core::Vec2(0.5f, 0.0f));
            m_pLowerLabel->setPosition(plat::core::Vec2(0, top - 15));
            addChild(m_pLowerLabel, 100);
        }
    }
    if (m_pUpperLabel) m_pUpperLabel->setString(m_strNames[1]);
    if (m_pLowerLabel) m_pLowerLabel->setString(m_strNames[2]);
}

// ---- status -----------------------------------------------------------------------------------------

void CSiegeManager::SerializeClient(CAr& ar) {
    m_nStatus = ar.GetByte();
    m_dRemainTime = ar.GetDouble();
    m_bFlag = ar.GetBool();
    // The countdown starts from the remaining time just read, so this must follow the reads.
    m_tmCountdown.Set(m_dRemainTime, false);
    SetActiveSiegeUi();
}

bool CSiegeManager::IsActiveEnter() const {
    // The player's side is asked for only in status 4, where an attacker (side 3) gets false.
    return m_nStatus == 3 || (m_nStatus == 2 && m_bFlag) ||
           (m_nStatus == 4 && PlayerStanding().GetTerritoryStatus() == kSiegeSideDefence);
}

/*
 * Shows both fighters while an arena zone loads, then counts the match in, announces the fight and
 * keeps the clock and HP gauges current. Both windows take the fighters' names and classes from
 * the two records of g_BattleMatchMgr and skip a side that has none. In the match window OnUpdate
 * is a state machine driven by m_nPhase and gated by m_tmStep: counting, banner, starting,
 * running, with no way back. The gauges are refreshed at opening, once a second during the count
 * and, in an arena zone, whenever the points listener fires; it finds the open window through its
 * instance pointer.
 */
#include "pvp/WndBattleMatchScreens.h"

#include <cmath>

#include "controls/LabelControl.h"
#include "controls/ProgressBar.h"
#include "core/PrefixPath.h"
#include "core/ResourcePath.h"
#include "core/StringUtil.h"
#include "data/LocalText.h"
#include "growth/PetManager.h"
#include "platform/scene/actions.h"
#include "platform/scene/sprite.h"
#include "pvp/ArenaWindowParts.h"
#include "pvp/BattleMatchMgr.h"
#include "render/AniSpritePack.h"
#include "resource/SprPack.h"
#include "shell/Resolution.h"
#include "ui/FactoryControl.h"
#include "world/AttrMover.h"
#include "world/PlayerBot.h"
#include "world/User2D.h"
#include "world/Zone2D.h"

namespace act = plat::scene;

// ---- the versus screen ------------------------------------------------------------------------------

FRAME_INSTANCE_IMPLEMENT(CWndBattleMatchLoading, CFrameLayer)

CWndBattleMatchLoading::~CWndBattleMatchLoading() {
    // A newer window may already hold the instance pointer, so it is cleared only while it still
    // names this one.
    if (m_pInstance == this) ClearInstance();
}

bool CWndBattleMatchLoading::Initialize(plat::scene::Node* parent, unsigned long value) {
    if (!CFrameLayer::Initialize(parent, value)) return false;
    ShowControl(kHiddenLabel, false);
    ShowControl(kHiddenButton, false);
    OnInitWindow();
    // Played here and not in OnInitWindow, which can run again to refresh the records and must not
    // restart the sound.
    arena::PlayOnce("sound_pvp_loding.mp3");
    return true;
}

// One table row per fighter pairs a record with its control ids, so both sides go through the same
// steps. Only texts and icons are set, so running it again with newer records just replaces what
// is shown.
void CWndBattleMatchLoading::OnInitWindow() {
    const struct Side {
        const BattleUserInfo* info;
        int icon, name, rank, score;
    } sides[] = {{g_BattleMatchMgr.GetMyBattleMatchInfo(), kOwnIcon, kOwnName, kOwnRank, kOwnScore},
                 {g_BattleMatchMgr.GetOtherBattleMatchInfo(), kOtherIcon, kOtherName, kOtherRank, kOtherScore}};
    for (const Side& side : sides) {
        if (!side.info) continue;
        arena::TakeClassIcon(this, side.icon, side.info->m_nClass, side.info->m_nClassType);
        SetControlText<CLabelControl>(side.name, arena::LevelAndName(*side.info));
        SetControlText<CLabelControl>(side.rank, LocalText("%d위", side.info->m_nRank));
        SetControlText<CLabelControl>(side.score, LocalText("%d", side.info->m_nScore));
    }
}

// ---- the match HUD ----------------------------------------------------------------------------------

FRAME_INSTANCE_IMPLEMENT(CWndBattleMatchStart, CFrameLayer)

namespace {
constexpr const char* kUpdateKey = "CWndBattleMatchStart::OnUpdate";

CProgressBar* GaugeAt(CFrameLayer* window, int id) {
    return window->Control<CProgressBar>(id);
}
} // namespace

// The match time is read once, at construction, so the manager must hold it before the window is
// made; later changes there do not reach the clock. The schedule key has to match the one the
// destructor unschedules, because the callback captures this.
CWndBattleMatchStart::CWndBattleMatchStart() : m_fRemainTime(static_cast<float>(g_BattleMatchMgr.GetMatchTime())) {
    schedule([this](float dt) { OnUpdate(dt); }, kUpdateKey);
}

CWndBattleMatchStart::~CWndBattleMatchStart() {
    unschedule(kUpdateKey);
    if (m_pCountPack) m_pCountPack->release();
    if (m_pInstance == this) ClearInstance();
}

// A failed base Initialize does not stop the setup; its result is only handed back at the end. The
// gauges start at 1 of 1 with hidden labels, and the closing UpdateStatus puts in the real HP and
// shows the labels of the two fighters' gauges.
bool CWndBattleMatchStart::Initialize(plat::scene::Node* parent, unsigned long value) {
    const bool built = CFrameLayer::Initialize(parent, value);
    for (int id : {kOwnGauge, kOtherGauge, kSpareGauge})
        if (CProgressBar* gauge = GaugeAt(this, id)) {
            gauge->SetGauge(1.0, 1.0, PROGRESS_TYPE_VALUE, true, 0);
            gauge->SetLabelVisible(false);
        }
    ShowControl(kSpareGauge, false);
    // The layout's place control only lends its position: it is hidden and the count sprite is put
    // there, or at (0, 0) without one.
    plat::scene::Node* place = GetNodeAt(kCountPlace);
    if (place) place->setVisible(false);

    m_pCountPack = CSprPack::Load(MakePathWithDir(PrefixPath::gui, "battlecount_effect.bin").c_str(), false, true);
    m_pCountSprite = plat::scene::Sprite::create();
    if (m_pCountSprite) {
        m_pCountSprite->setPosition(place ? place->getPosition() : plat::core::Vec2(0, 0));
        m_pCountSprite->setAnchorPoint(plat::core::Vec2(0.5f, 0.5f));
        addChild(m_pCountSprite);
        // Cell 5 is set but kept hidden for the first second; the first step lowers the count to 4
        // and shows that.
        m_nCount = kFirstCount;
        ShowCell(m_nCount);
        m_pCountSprite->setVisible(false);
        m_pCountSprite->setScale(1.0f);
    }
    m_tmStep.Set(1.0, false);
    MakeHPBar();
    ShowClock();
    SetPetVisible(false);
    UpdateStatus();
    return built;
}

void CWndBattleMatchStart::ShowClock() {
    // The cast drops the fraction, so 125.9 s gives 125 and the label reads 02:05.
    const int seconds = static_cast<int>(m_fRemainTime);
    SetControlText<CLabelControl>(kClock, LocalText("%02d:%02d", seconds / 60, seconds % 60));
}

// Does nothing until the current step's time is up. With 1 s set at opening, the steps fall at
// about 1 s (4 shown), 2 s (3), 3 s (2), 4 s (1) and 5 s (0, sprite hidden, fight sound). The
// banner follows on the next pass, and the match starts 0.7 s after it.
void CWndBattleMatchStart::OnUpdate(float dt) {
    if (!m_tmStep.IsTimeOut()) return;
    switch (m_nPhase) {
    case kCounting:
        UpdateStatus();
        --m_nCount;
        if (m_pCountSprite) {
            ShowCell(m_nCount);
            m_pCountSprite->setVisible(m_nCount > 0);
        }
        if (m_nCount > 0) {
            m_tmStep.Set(1.0, false);
            return;
        }
        // The timer is not set again here, so the elapsed second still counts as up and the banner
        // comes on the next pass.
        m_nPhase = kBanner;
        arena::PlayOnce("sound_pvp_fight.mp3");
        return;
    case kBanner:
        SetFightEffect();
        if (m_pCountSprite) m_pCountSprite->setVisible(false);
        m_tmStep.Set(kBannerPause, false);
        m_nPhase = kStarting;
        return;
    case kStarting:
        // The timer stays elapsed from here on, so the default branch runs on each pass and takes
        // dt off the clock. Until then the clock has not moved.
        m_nPhase = kRunning;
        FrameTouchBtnRemove();
        if (CPlayerBot* bot = CPlayerBot::GetInstance()) bot->SetAutoHunt(true);
        return;
    default:
        m_fRemainTime -= dt;
        ShowClock();
        return;
    }
}

plat::scene::Sprite* CWndBattleMatchStart::GetSprite(CSprPack* pack, int index) {
    plat::scene::Sprite* sprite = plat::scene::Sprite::create();
    CSprite* cell = pack ? pack->GetCheckAt(index) : nullptr;
    if (!sprite || !cell || !pack->GetTexture()) return sprite;
    sprite->setTexture(pack->GetTexture());
    sprite->setTextureRect(cell->GetTextureRect());
    sprite->setVisible(true);
    sprite->setAnchorPoint(cell->GetAnchor());
    sprite->setFlippedX(cell->IsFlipX());
    return sprite;
}

// GetSprite serves here as a carrier: texture, rectangle and flip are copied into the lasting
// count sprite, and the new one is never added to the window. The cell's anchor is left out, so
// the count stays centred on its place. Without a texture the previous cell remains.
void CWndBattleMatchStart::ShowCell(int index) {
    plat::scene::Sprite* cell = GetSprite(m_pCountPack, index);
    if (!m_pCountSprite || !cell || !cell->getTexture()) return;
    m_pCountSprite->setTexture(cell->getTexture());
    m_pCountSprite->setTextureRect(cell->getTextureRect());
    m_pCountSprite->setFlippedX(cell->isFlippedX());
}

void CWndBattleMatchStart::SetFightEffect() {
    const plat::core::Vec2 centre = g_uiResolution.GetCenter();
    if (CAniSpritePack* banner = CFactoryControl::MakeAniSpritePack(
            MakePathWithDir(PrefixPath::gui, "anisprite/fight.bin"), 0, false, true, false)) {
        banner->setPosition(centre);
        addChild(banner);
    }
    // The two copies start at the centre and part to the left and right. Each fades in for 0.2 s,
    // holds for 0.2 s, then moves 2000 units in 0.5 s while fading out in the first 0.1 s, so it
    // is out of sight after about 400 units and removes itself at 0.9 s.
    for (float side : {-2000.0f, 2000.0f}) {
        plat::scene::Sprite* blade = CFactoryControl::MakeSprite(MakePathWithDir(PrefixPath::gui, "fight.png"), centre,
                                                                 plat::core::Vec2(0.5f, 0.5f));
        if (!blade) continue;
        blade->setOpacity(0);
        addChild(blade);
        blade->runAction(act::Sequence::create(
            act::FadeIn::create(0.2f), act::DelayTime::create(0.2f),
            act::Spawn::create(act::FadeOut::create(0.1f),
                               act::MoveTo::create(0.5f, centre + plat::core::Vec2(side, 0)), nullptr),
            act::RemoveSelf::create(true), nullptr));
    }
}

// Fills only the names and class icons; the gauge values come from UpdateStatus.
void CWndBattleMatchStart::MakeHPBar() {
    const struct Side {
        const BattleUserInfo* info;
        int name, icon;
    } sides[] = {{g_BattleMatchMgr.GetMyBattleMatchInfo(), kOwnName, kOwnIcon},
                 {g_BattleMatchMgr.GetOtherBattleMatchInfo(), kOtherName, kOtherIcon}};
    for (const Side& side : sides) {
        if (!side.info) continue;
        SetControlText<CLabelControl>(side.name,
                                      StringFormat("Lv.%d %s", side.info->m_nLevel, side.info->m_strName.c_str()));
        arena::TakeClassIcon(this, side.icon, side.info->m_nClass, side.info->m_nClassType);
    }
}

void CWndBattleMatchStart::UpdateStatus() {
    CUser2D* player = CUser2D::GetActiveUser();
    if (CProgressBar* gauge = GaugeAt(this, kOwnGauge); gauge && player)
        gauge->SetGauge(player->GetAttr()->GetValue(ATTR_HP), player->GetAttr()->GetMaxHP(), PROGRESS_TYPE_VALUE, false,
                        0);
    CZone2D* zone = CZone2D::GetInstance();
    // A selected object is taken as the opponent without further tests. Only when there is none is
    // the mover list searched, and there the player and pets have to be skipped.
    CCtrl2D* other = CZone2D::GetSelectObj();
    if (!other && zone) {
        const CObjArray& movers = zone->GetObjList(5);
        for (int n = 0; n < movers.GetCount() && !other; ++n) {
            auto* ctrl = dynamic_cast<CCtrl2D*>(movers.GetAt(n));
            if (ctrl && ctrl != player && !ctrl->IsPet()) other = ctrl;
        }
    }
    if (CProgressBar* gauge = GaugeAt(this, kOtherGauge); gauge && other && !other->IsDeath() && other->GetAttr())
        gauge->SetGauge(other->GetAttr()->GetValue(ATTR_HP), other->GetAttr()->GetMaxHP(), PROGRESS_TYPE_VALUE, false,
                        0);
    for (int id : {kOwnGauge, kOtherGauge})
        if (CProgressBar* gauge = GaugeAt(this, id)) gauge->SetLabelVisible(true);
}

void CWndBattleMatchStart::SetPetVisible(bool visible) {
    if (visible) return;
    CPetManager* pets = CPetManager::PeekInstance();
    const UserPet* pet = pets ? pets->GetPetSummon() : nullptr;
    CZone2D* zone = CZone2D::GetInstance();
    if (!pet || !zone) return;
    const CObjArray& movers = zone->GetObjList(5);
    for (int n = 0; n < movers.GetCount(); ++n) {
        auto* ctrl = dynamic_cast<CCtrl2D*>(movers.GetAt(n));
        // A user is passed over even when its primary index equals the pet id, so a fighter is not
        // scaled away by a chance match of numbers.
        if (!ctrl || ctrl->GetClassType() == OBJTYPE_USER || ctrl->GetPrimaryIndex() != pet->m_nPetId) continue;
        ctrl->setScale(0);
        return;
    }
}

// ---- Installed by the floor list.
void InstallWndBattleMatchScreens() {
    // In an arena zone the match HUD follows every change of a mover's points.
    CAttrMover::SetPointsListener([] {
        // Looked up at each call instead of captured, since the listener outlives any one window;
        // with none open it does nothing.
        CWndBattleMatchStart* hud = CWndBattleMatchStart::GetInstance();
        const CZone2D* zone = CZone2D::GetInstance();
        if (hud && zone && zone->IsBattleMatchInstance()) hud->UpdateStatus();
    });
    INSTALL_FRAME_WINDOW(CWndBattleMatchLoading, CWndBattleMatchLoading::kFrameId);
    INSTALL_FRAME_WINDOW(CWndBattleMatchStart, CWndBattleMatchStart::kFrameId);
}

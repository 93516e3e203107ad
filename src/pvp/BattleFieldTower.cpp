/*
 * Gives the battlefield tower its behaviour: it ties itself to g_BattleFieldManager for its
 * lifetime, reads and writes its side, and shows who holds it. The side arrives by record or is
 * set from outside; ChangeSectionPosWithMotion then turns it into a motion and an effect. The
 * effect and the capture bar are child nodes kept by raw pointer, and each pointer is cleared when
 * its node ends.
 */
#include "pvp/BattleFieldTower.h"

#include "core/Ar.h"
#include "core/PrefixPath.h"
#include "core/ResourcePath.h"
#include "data/PropItem.h"
#include "pvp/BattleFieldManager.h"
#include "pvp/PanelProgressBar.h"
#include "render/AniSpritePack.h"
#include "shell/SoundPlayer.h"
#include "ui/FactoryControl.h"
#include "world/Factory.h"

namespace {
CObj2D* MakeTower() {
    return new (std::nothrow) CBattleFieldTower;
}
} // namespace

CBattleFieldTower::CBattleFieldTower() {
    g_BattleFieldManager.SetTower(this);
}

CBattleFieldTower::~CBattleFieldTower() {
    // The zone-entry data reach the tower through the battlefield at any time.
    g_BattleFieldManager.ForgetTower(this);
}

// The side follows the base record as one byte, so both branches must keep the same order and
// width.
void CBattleFieldTower::Serialize(CAr& ar) {
    CTriggerController::Serialize(ar);
    if (ar.IsLoading()) {
        m_nSide = ar.GetByte();
    } else {
        ar.PutByte(static_cast<unsigned char>(m_nSide));
    }
}

void CBattleFieldTower::SerializeAround(CAr& ar) {
    CTriggerController::SerializeAround(ar);
    if (ar.IsLoading()) {
        m_nSide = ar.GetByte();
        m_bHandling = ar.GetBool();
    } else {
        ar.PutByte(static_cast<unsigned char>(m_nSide));
        ar.PutBool(m_bHandling);
    }
}

void CBattleFieldTower::PlayHitSound(int itemIndex, bool) {
    // The attacker's item or skill sounds its first hit sound; an index without a record sounds nothing.
    CPropItem* items = CPropItem::GetInstance();
    const PropItem* record = items ? items->GetPropItem(itemIndex) : nullptr;
    if (!record) return;
    if (CSoundPlayer* sound = CSoundPlayer::GetInstance())
        sound->Play3d(record->sound1, CVector3(0, 0, 0), 1.0f, false);
}

void CBattleFieldTower::ChangeSectionPosWithMotion() {
    SetMotion(m_nSide, 0.0f);
    ShowChangeEffect(m_nSide);
}

void CBattleFieldTower::ShowChangeEffect(int side) {
    // The pointer doubles as the "still playing" flag: a change of hands during an effect starts
    // no second one, and the end handler clears it for the next.
    if (m_pChangeEffect) return;
    const char* file = side == 2 ? "s_tower_blue00.bin" : "s_tower_red00.bin";
    m_pChangeEffect =
        CFactoryControl::MakeAniSpritePack(MakePathWithDir(PrefixPath::sprite, file), 0, true, true, true);
    if (!m_pChangeEffect) return;
    m_pChangeEffect->SetEndHandler(
        this, [](void* self, CAniSpritePack*) { static_cast<CBattleFieldTower*>(self)->m_pChangeEffect = nullptr; });
    const plat::core::Size& size = getContentSize();
    // Centred on the tower: a content size of 200 by 100 puts it at (100, 50).
    m_pChangeEffect->setPosition(plat::core::Vec2(size.width * 0.5f, size.height * 0.5f));
    m_pChangeEffect->setAnchorPoint(plat::core::Vec2(0.5f, 0.5f));
    addChild(m_pChangeEffect, 100);
}

void CBattleFieldTower::SetProgressBar(CPanelProgressBar* bar) {
    if (!bar) return;
    addChild(bar);
    m_pProgressBar = bar;
    bar->setAnchorPoint(plat::core::Vec2(0.0f, 0.5f));
    const plat::core::Vec2 at = bar->getPosition();
    // Relative to the bar's own place: a bar at (100, 50) ends at (30, 140).
    bar->setPosition(plat::core::Vec2(at.x - 70.0f, at.y + 90.0f));
    bar->SetEventTarget([this](CEvent*) { DestroyProgressBar(); });
}

void CBattleFieldTower::DestroyProgressBar() {
    if (!m_pProgressBar) return;
    CPanelProgressBar* bar = m_pProgressBar;
    // Cleared before the removal, which may free the bar; a repeated call then returns at the
    // check above.
    m_pProgressBar = nullptr;
    bar->unscheduleAllCallbacks();
    bar->removeFromParentAndCleanup(true);
}

// ---- Installed by the floor list.
void InstallBattleFieldTower() {
    CFactory::RegisterObjClass(CBattleFieldTower::kClassType, &MakeTower);
}

/*
 * Gives the bible war's towers and statues their sprite effects and decides which of them show. On
 * loading, SerializeAround reads the fields, makes the effects while slot 0 is still empty, and
 * ends with UpdateEffVisible, which depends on both. Bible towers and statues take their glow from
 * the CBibleWar instance, while the regen tower goes by its own fields. When not loading, the same
 * method writes those fields in reading order and returns before touching an effect.
 */
#include "pvp/BibleWarObjects.h"

#include <cstdio>
#include <new>

#include "core/Ar.h"
#include "core/PrefixPath.h"
#include "core/ResourcePath.h"
#include "features/PropBibleWar.h"
#include "pvp/BibleWar.h"
#include "render/AniSpritePack.h"
#include "world/Factory.h"

namespace {
// Yields null instead of throwing when memory runs out.
template <class T> CObj2D* Make() {
    return new (std::nothrow) T;
}

// Named constants because MakeEffect takes the z order by pointer, null meaning addChild without
// one.
constexpr int kZ1 = 1;
constexpr int kZ0 = 0;

BibleWarRaceInfo* RaceInfo(int race) {
    CBibleWar* war = CBibleWar::m_pInstance;
    BibleWarGameInfo* game = war ? war->GetCurrnetGameInfo() : nullptr;
    // The list is empty until the first game info, so its size is checked too: race 2 needs at
    // least three entries.
    if (!game || race < 1 || race > 2 || game->m_vecRaceInfo.size() <= static_cast<size_t>(race)) return nullptr;
    return game->m_vecRaceInfo[static_cast<size_t>(race)].get();
}
} // namespace

bool CBibleWarObject::OnUpdate(float dt) {
    for (CAniSpritePack* effect : m_apEffect)
        if (effect && effect->isVisible()) effect->OnUpdate(dt);
    // NOLINTNEXTLINE(bugprone-parent-virtual-call): the control's update: no arrow, no stars
    return CCtrl2D::OnUpdate(dt);
}

CAniSpritePack* CBibleWarObject::MakeEffect(int n, const char* file, const int* zOrder) {
    CAniSpritePack* effect =
        CAniSpritePack::CreateWithFileName(MakePathWithDir(PrefixPath::sprite, file), 0.0f, true, false, true);
    // On failure the slot stays as it was, so the loops over m_apEffect test for null.
    if (!effect) return nullptr;
    if (zOrder)
        addChild(effect, *zOrder);
    else
        addChild(effect);
    m_apEffect[static_cast<size_t>(n)] = effect;
    return effect;
}

void CBibleWarObject::ShowAll(bool visible) {
    for (CAniSpritePack* effect : m_apEffect)
        if (effect) effect->setVisible(visible);
}

// ---- Regen tower ----------------------------------------------------------------------------------

void CBibleRegenTower::SerializeAround(CAr& ar) {
    CTriggerController::SerializeAround(ar);
    if (!ar.IsLoading()) {
        ar.PutInt(m_nTowerId);
        ar.PutInt(m_nOwnerRace);
        ar.PutBool(m_bHandling);
        return;
    }
    m_nTowerId = ar.GetInt();
    const int owner = ar.GetInt();
    // -1 must bypass ReadRace, which would turn it into 0 and so show a tower whose owner is
    // unknown; an owner of 5 does become 0.
    m_nOwnerRace = owner == -1 ? -1 : ReadRace(owner);
    m_bHandling = ar.GetBool();
    // An owner not known yet hides the tower; a later record with an owner shows it again.
    setVisible(m_nOwnerRace != -1);
    if (!m_apEffect[0]) {
        MakeEffect(0, "s_bw_regen_tower_occupy.bin", &kZ1);
        MakeEffect(1, "s_bw_s_regen_tower_occupy.bin", &kZ1);
        MakeEffect(2, "s_bw_v_regen_tower_occupy.bin", &kZ1);
    }
    UpdateEffVisible();
}

void CBibleRegenTower::UpdateEffVisible() {
    ShowAll(false);
    if (m_apEffect[0]) m_apEffect[0]->setVisible(m_bHandling);
    // The owner race doubles as the effect slot: owner 2 shows slot 2, while 0 and -1 leave just
    // the handling effect in slot 0.
    if ((m_nOwnerRace == 1 || m_nOwnerRace == 2) && m_apEffect[static_cast<size_t>(m_nOwnerRace)])
        m_apEffect[static_cast<size_t>(m_nOwnerRace)]->setVisible(true);
}

void CBibleRegenTower::SetHandling(bool handling) {
    m_bHandling = handling;
    UpdateEffVisible();
}

// ---- Bible tower ----------------------------------------------------------------------------------

void CBibleTower::SerializeAround(CAr& ar) {
    CTriggerController::SerializeAround(ar);
    if (!ar.IsLoading()) {
        ar.PutByte(static_cast<unsigned char>(m_nRace));
        ar.PutInt(m_nBibleId);
        ar.PutBool(m_bHandling);
        return;
    }
    m_nRace = ReadRace(ar.GetByte());
    m_nBibleId = ar.GetInt();
    m_bHandling = ar.GetBool();
    if (m_nBibleId == 0) setVisible(false);
    CPropBibleWar* table = CPropBibleWar::GetInstance();
    const PropBibleSetting* setting =
        m_nBibleId != 0 && table ? table->GetPropBibleSetting(static_cast<unsigned>(m_nBibleId)) : nullptr;
    // Without a setting no effect is made, and a later record tries again because slot 0 is still
    // empty.
    if (!m_apEffect[0] && setting) {
        char mark[48];
        // Pads to two digits: setting id 3 gives s_bw_nomal_lokel_mark_03.bin.
        std::snprintf(mark, sizeof mark, "s_bw_nomal_lokel_mark_%02d.bin", setting->id);
        MakeEffect(0, mark, &kZ1);
        MakeEffect(1, "s_bw_nomal_lokel_activation.bin", &kZ1);
        MakeEffect(2, "s_bw_nomal_lokel_activation01.bin", nullptr);
    }
    UpdateEffVisible();
}

void CBibleTower::UpdateEffVisible() {
    CBibleWar* war = CBibleWar::m_pInstance;
    const BibleWarBibleInfo* bible = war ? war->GetCurrentBibleInfoByItemIndex(m_nBibleId) : nullptr;
    // With no war or no such bible in the current game, the effects keep the visibility they had.
    if (!bible) return;
    ShowAll(bible->IsKeepRace(m_nRace));
}

// ---- Statues ---------------------------------------------------------------------------------------

void CBibleStatue::SerializeAround(CAr& ar) {
    CTriggerController::SerializeAround(ar);
    if (!ar.IsLoading()) {
        ar.PutByte(static_cast<unsigned char>(m_nRace));
        return;
    }
    m_nRace = ReadRace(ar.GetByte());
    if (m_nRace == 0) setVisible(false);
    if (!m_apEffect[0]) {
        // Statues fill two slots; slot 2 stays null and ShowAll passes over it.
        MakeEffect(0, IsCommand() ? "s_bw_v_buff_statue.bin" : "s_bw_s_buff_statue.bin", &kZ1);
        MakeEffect(1, IsCommand() ? "s_bw_v_buff_statue01.bin" : "s_bw_s_buff_statue01.bin", &kZ0);
    }
    UpdateEffVisible();
}

void CBibleStatue::UpdateEffVisible() {
    CBibleWar* war = CBibleWar::m_pInstance;
    if (!war || !war->GetCurrnetGameInfo()) return;
    const BibleWarRaceInfo* race = RaceInfo(m_nRace);
    // A null race entry, as for race 0, hides both effects, whereas the return above leaves them
    // untouched.
    ShowAll(race && (IsCommand() ? race->m_nCommandBuff : race->m_nBalanceBuff) > 0);
}

// ---- Installed by the floor list.
void InstallBibleWarObjects() {
    CFactory::RegisterObjClass(CBibleRegenTower::kClassType, &Make<CBibleRegenTower>);
    CFactory::RegisterObjClass(CBibleTower::kClassType, &Make<CBibleTower>);
    CFactory::RegisterObjClass(CBibleCommand::kClassType, &Make<CBibleCommand>);
    CFactory::RegisterObjClass(CBibleBalance::kClassType, &Make<CBibleBalance>);
}

/*
 * Feeds pet messages into CPetManager, refreshes the pet window if it is open, and sends the pet
 * requests. Most On methods read their fields, stop on a short message and then store the result;
 * collection and count changes hand the archive to the manager, which reads it itself. A synthesis
 * request or ShowPetRewardData arms m_bShowReward, and the next successful OnPetAdd clears it and
 * picks the popup or the draw window from m_bSynthesisSkip. The second handler, for code 2896,
 * reads nothing and keeps no state.
 */
#include "growth/NetMsgServantPet.h"

#include "core/Ar.h"
#include "core/LogText.h"
#include "data/LocalText.h"
#include "features/PropPet.h"
#include "growth/GrowthHooks.h"
#include "growth/PetManager.h"
#include "growth/PetWindows.h"
#include "itemwindows/ItemPopups.h"
#include "itemwindows/ItemWindowHooks.h"
#include "net/NetGameBase.h"
#include "shell/SystemNotice.h"
#include "world/User2D.h"

namespace {
CNetMsgServantPet s_handler;
CNetMsgLegacy s_legacy;

void PetNotice(const char* key) {
    ShowSystemNotice(LocalText(key), plat::core::Color3B(255, 162, 2), 0, plat::core::Color3B(0, 0, 0), true, 3.0f,
                     false);
}
} // namespace

CNetMsgServantPet* CNetMsgServantPet::GetInstance() {
    return &s_handler;
}

void CNetMsgServantPet::AddMessage() {
    static const CNetGameBase::HandlerRow<CNetMsgServantPet> kTable[] = {
        {2950, &CNetMsgServantPet::OnPetAdd},          {2944, &CNetMsgServantPet::OnPetSummon},
        {2946, &CNetMsgServantPet::OnPetAroundSummon}, {2945, &CNetMsgServantPet::OnPetSummonCancel},
        {2947, &CNetMsgServantPet::OnPetItemLooting},  {2952, &CNetMsgServantPet::OnPetItemLootingFail},
        {2949, &CNetMsgServantPet::OnPetCollection},   {2951, &CNetMsgServantPet::OnPetInfoChange},
    };
    CNetGameBase::SetHandlers(this, kTable);
}

// The pet and object id are read even when the result reports a failure, so a failed summon is
// checked for length like a good one and its pet can be named in the log. A failure leaves the
// current summon and the saved pet as they were.
void CNetMsgServantPet::OnPetSummon(CAr& ar, CObj2D*) {
    const int result = ar.GetByte();
    const int pet = ar.GetWord();
    const unsigned long objId = ar.GetDWord();
    if (IsCutShort(ar, "pets", "a summon")) return;
    if (result != 0) return CLogText::LogMobile(plat::core::kInfo, "pets: summoning pet %d failed (%d)", pet, result);
    CPetManager* pets = CPetManager::GetInstance();
    pets->SetPetSummon(pet, true, objId);
    pets->SetPetSave(pet);
}

void CNetMsgServantPet::OnPetSummonCancel(CAr&, CObj2D*) {
    CPetManager* pets = CPetManager::GetInstance();
    pets->DeletePetSummon();
    pets->SetKeep(false);
}

// An object that is not a user is turned away before anything is read. The pet and time are set on
// whichever player is addressed, but the keep flag belongs to the local player's manager, so
// another player's message must not touch it.
void CNetMsgServantPet::OnPetAroundSummon(CAr& ar, CObj2D* obj) {
    if (!obj || obj->GetClassType() != OBJTYPE_USER) return;
    const int pet = ar.GetWord();
    const int seconds = ar.GetInt();
    const bool keep = ar.GetBool();
    if (IsCutShort(ar, "pets", "a player's summon")) return;
    static_cast<CUser2D*>(obj)->SetPetInfo(pet, seconds);
    if (obj->IsActiveObj()) CPetManager::GetInstance()->SetKeep(keep);
}

void CNetMsgServantPet::OnPetItemLooting(CAr& ar, CObj2D*) {
    const int seconds = ar.GetInt();
    if (IsCutShort(ar, "pets", "a loot answer")) return;
    CPetManager::GetInstance()->SetPetLootingCooltime(seconds);
}

// The manager takes the fields straight from the archive, so the length test can only come
// afterwards; its result is not used, as no step follows.
void CNetMsgServantPet::OnPetCollection(CAr& ar, CObj2D*) {
    CPetManager::GetInstance()->UpdatePetCollection(ar);
    IsCutShort(ar, "pets", "a pet collection");
}

// The manager has already read the archive when the length is tested; a short message only skips
// the redraw of the list.
void CNetMsgServantPet::OnPetInfoChange(CAr& ar, CObj2D*) {
    CPetManager::GetInstance()->UpdatePet(ar);
    if (IsCutShort(ar, "pets", "a pet count")) return;
    if (CWndPetWindow* window = CWndPetWindow::GetInstance()) window->UpdateList();
}

void CNetMsgServantPet::OnPetItemLootingFail(CAr&, CObj2D*) {
    CPetManager::GetInstance()->InitLootingItem();
}

void CNetMsgServantPet::SendPetSummon(int petId) {
    SendRequest(GetNetManager(), 2944, static_cast<unsigned short>(petId));
}

void CNetMsgServantPet::SendPetSummonCancel(int petId) {
    SendRequest(GetNetManager(), 2945, static_cast<unsigned short>(petId));
}

void CNetMsgServantPet::SendPetItemLooting(unsigned long itemObjId) {
    SendRequest(GetNetManager(), 2947, static_cast<uint32_t>(itemObjId));
}

// A saved id of 0 or less counts as no saved pet. True means that a request was sent, not that the
// pet was summoned: that is settled by the result in OnPetSummon.
bool CNetMsgServantPet::SendPetAutoSummon() {
    const int saved = CPetManager::GetInstance()->GetPetSave();
    if (saved <= 0) return false;
    SendPetSummon(saved);
    return true;
}

// Puts the flags back to their initial values, which also disarms a presentation still waiting for
// its gain.
void CNetMsgServantPet::Clear() {
    m_bShowReward = false;
    m_bSynthesisSkip = false;
    m_bResultFlag = true;
}

void CNetMsgServantPet::ShowPetRewardData() {
    m_bShowReward = true;
    m_bSynthesisSkip = true;
    m_bResultFlag = false;
}

// The flags are set before the packet leaves, so they are ready for the gain that answers it.
// m_bResultFlag is left alone here; it is true unless ShowPetRewardData lowered it and no popup
// gain has raised it since.
void CNetMsgServantPet::SendPetSynthesis(const std::vector<int>& pets, bool skip) {
    m_bShowReward = true;
    m_bSynthesisSkip = skip;
    CNetRequest packet(GetNetManager(), 2948);
    PutRequestValues(packet, static_cast<unsigned short>(pets.size()));
    for (int pet : pets) PutRequestValues(packet, static_cast<unsigned short>(pet));
    packet.Send();
}

// Reads in two stages because only result 0 is followed by a pet and a count, and so the length is
// tested twice. Results other than 0 return before the flags are looked at, so an armed
// presentation waits for the next successful gain.
void CNetMsgServantPet::OnPetAdd(CAr& ar, CObj2D*) {
    const int result = ar.GetByte();
    if (ar.IsShortRead()) return CLogText::LogMobile(plat::core::kInfo, "pets: a pet gain is cut short");
    if (result == 1) return PetNotice("펫을 보유중입니다.");
    if (result != 0) return PetNotice("펫을 추가할 수 없습니다.");
    const int pet = ar.GetWord();
    const int count = ar.GetWord();
    if (ar.IsShortRead()) return CLogText::LogMobile(plat::core::kInfo, "pets: a pet gain is cut short");
    CPetManager::GetInstance()->UpdatePet(pet, count);
    if (CWndPetWindow* window = CWndPetWindow::GetInstance()) window->UpdateList();
    if (!m_bShowReward) return;
    // Disarmed before any window opens, so one arming presents one gain. For example, after a
    // synthesis with skip, the first gain opens the popup and a second one only updates the count
    // and the list.
    m_bShowReward = false;
    if (m_bSynthesisSkip) {
        if (auto* popup =
                dynamic_cast<CWndSynthesisResultPopup*>(OPEN_UIFRAME("CWndSynthesisResultPopup", 0, true, true)))
            popup->SetRewardData(1, pet, m_bResultFlag);
        // Raised again so that a false set by ShowPetRewardData lasts for one popup and does not
        // carry over to a later synthesis.
        m_bResultFlag = true;
        return;
    }
    // The draw result window reveals the pet's item; a pet without a record shows nothing.
    CPropPet* pets = CPropPet::GetInstance();
    const PropPet* record = pets ? pets->GetPetData(pet) : nullptr;
    if (record) CWndItemSelectResultWindow::ShowDraw({static_cast<int>(record->itemId)});
}

CNetMsgLegacy* CNetMsgLegacy::GetInstance() {
    return &s_legacy;
}

void CNetMsgLegacy::AddMessage() {
    static const CNetGameBase::HandlerRow<CNetMsgLegacy> kTable[] = {
        {2896, &CNetMsgLegacy::OnLoadLegacyInfo},
    };
    CNetGameBase::SetHandlers(this, kTable);
}

void CNetMsgLegacy::SendLoadLegacyInfo(int value) {
    SendRequest(GetNetManager(), 2896, value);
}

// ---- Installed by the floor list.
void InstallNetMsgServantPet() {
    // Bound to the game connection by AddNetMsgHandler, in its place among the feature handlers.
    InstallNetMsgHandler<CNetMsgServantPet>(320);
    // A pet card used from its tooltip shows what it gave.
    CItemWindowHooks::Get().pfnArmPetReward = [] { CNetMsgServantPet::GetInstance()->ShowPetRewardData(); };
}

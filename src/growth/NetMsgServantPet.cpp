#include "growth/NetMsgServantPet.h"

#include "app/shell/SystemNotice.h"
#include "core/Ar.h"
#include "core/LogText.h"
#include "data/LocalText.h"
#include "data/features/PropPet.h"
#include "item/windows/ItemPopups.h"
#include "net/NetGameBase.h"

namespace {
CNetMsgServantPet s_handler;

void PetNotice(const char* key) {
    ShowSystemNotice(LocalText(key), plat::core::Color3B(255, 162, 2), 0, plat::core::Color3B(0, 0, 0), true, 3.0f, false);
}
} // namespace

CNetMsgServantPet* CNetMsgServantPet::GetInstance() {
    return &s_handler;
}

void CNetMsgServantPet::AddMessage() {
    CNetGameBase::SetHandler(2950, CNetGameBase::NetTargetPair::Make(this, &CNetMsgServantPet::OnPetAdd));
}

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

void CNetMsgServantPet::SendPetSynthesis(const std::vector<int>& pets, bool skip) {
    m_bShowReward = true;
    m_bSynthesisSkip = skip;
    CNetRequest packet(GetNetManager(), 2948);
    packet.PutWord(static_cast<unsigned short>(pets.size()));
    for (int pet : pets) packet.PutWord(static_cast<unsigned short>(pet));
    packet.Send();
}

void CNetMsgServantPet::OnPetAdd(CAr& ar, CObj2D*) {
    const int result = ar.GetByte();
    if (ar.IsShortRead()) return CLogText::LogMobile(4, "pets: a pet gain is cut short");
    if (result == 1) return PetNotice("펫을 보유중입니다.");
    if (result != 0) return PetNotice("펫을 추가할 수 없습니다.");
    const int pet = ar.GetWord();
    const int count = ar.GetWord();
    if (ar.IsShortRead()) return CLogText::LogMobile(4, "pets: a pet gain is cut short");
    CLogText::LogMobile(4, "pets: pet %d now counts %d (the pet list is not built yet)", pet, count);
    if (!m_bShowReward) return;
    m_bShowReward = false;
    if (m_bSynthesisSkip) {
        CLogText::LogMobile(4, "pets: pet %d is to be shown in the synthesis result popup (not built yet)", pet);
        m_bResultFlag = true;
        return;
    }
    // The draw result window reveals the pet's item; a pet without a record shows nothing.
    CPropPet* pets = CPropPet::GetInstance();
    const PropPet* record = pets ? pets->GetPetData(pet) : nullptr;
    if (record) CWndItemSelectResultWindow::ShowDraw({static_cast<int>(record->itemId)});
}

// Bound to the game connection by AddNetMsgHandler, in its place among the feature handlers.
static const TNetMsgHandlerRegistrar<CNetMsgServantPet> s_netMsgHandlerRegistrar(320);

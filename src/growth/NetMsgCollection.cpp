/*
 * Passes monster collection answers into CCollectionManager and sends the player's requests. Each
 * answer is read whole and dropped if cut short; otherwise the manager is updated first and the
 * book hook called after it, so an open book redraws from the new state. Requests leave the
 * manager untouched until an answer comes.
 */
#include "growth/NetMsgCollection.h"

#include "core/Ar.h"
#include "core/LogText.h"
#include "core/Registered.h"
#include "growth/CollectionManager.h"
#include "net/NetGameBase.h"
#include "shell/SoundPlayer.h"

namespace {
CNetMsgCollection s_handler;
} // namespace

CNetMsgCollection* CNetMsgCollection::GetInstance() {
    return &s_handler;
}

// Code 2865 serves both ways: as a request it asks for a group's reward, as an answer it grants
// it.
void CNetMsgCollection::AddMessage() {
    static const CNetGameBase::HandlerRow<CNetMsgCollection> kTable[] = {
        {2866, &CNetMsgCollection::OnUpdateCollection},
        {2865, &CNetMsgCollection::OnCollectionReward},
    };
    CNetGameBase::SetHandlers(this, kTable);
}

IMPLEMENT_REGISTERED_SLOT(CNetMsgCollection::BookHook, s_pfnBook, CNetMsgCollection::SetBookHook)

void CNetMsgCollection::OnUpdateCollection(CAr& ar, CObj2D*) {
    MonsterCollectionInfo info;
    info.SerializeClient(ar);
    // Must precede the manager call, or a half-read record could overwrite a good one.
    if (ar.IsShortRead())
        return CLogText::LogMobile(plat::core::kInfo, "monster collection: an update is cut short: dropped");
    // A refusal is only logged; the sound and the book hook still run.
    if (!CCollectionManager::GetInstance()->OnUpdateCollection(info))
        CLogText::LogMobile(plat::core::kInfo,
                            "monster collection: monster %d is not in the collection table: not kept",
                            info.m_nMonsterId);
    if (CSoundPlayer* sound = CSoundPlayer::GetInstance()) sound->Play(kUpdateSound, 1.0f, false);
    // The slot is empty until a book registers, hence the test.
    if (s_pfnBook) s_pfnBook();
}

void CNetMsgCollection::OnCollectionReward(CAr& ar, CObj2D*) {
    const int group = ar.GetInt();
    if (ar.IsShortRead())
        return CLogText::LogMobile(plat::core::kInfo, "monster collection: a group reward is cut short: dropped");
    CCollectionManager::GetInstance()->OnCollectionReward(group);
    if (s_pfnBook) s_pfnBook();
}

// Shared by the requests whose payload is one i32; 2864 has no payload and calls SendRequest
// directly.
void CNetMsgCollection::SendInt(unsigned short code, int value) {
    SendRequest(GetNetManager(), code, value);
}

void CNetMsgCollection::SendAddCollectionCountAll() {
    SendRequest(GetNetManager(), 2864);
}
void CNetMsgCollection::SendAddCollectionCountItem(int coinItem) {
    SendInt(2867, coinItem);
}
void CNetMsgCollection::SendCollectionReward(int groupId) {
    SendInt(2865, groupId);
}
void CNetMsgCollection::SendMonsterMove(int monsterId) {
    SendInt(2868, monsterId);
}

// ---- Installed by the floor list.
void InstallNetMsgCollection() {
    // Bound to the game connection by AddNetMsgHandler, in its place among the feature handlers.
    InstallNetMsgHandler<CNetMsgCollection>(250);
}

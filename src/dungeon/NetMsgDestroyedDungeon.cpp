/*
 * Sends the destroyed-dungeon requests and hands the server's answers to CDestroyedDungeonManager,
 * which keeps the state. AddMessage binds the two incoming numbers; 2819 serves both as the result
 * request and as its answer. An answer changes the state only when it comes with a player object.
 */
#include "dungeon/NetMsgDestroyedDungeon.h"

#include <cstdint>
#include <string>

#include "core/Ar.h"
#include "dungeon/DestroyedDungeonManager.h"
#include "edition/TargetSDK.h"
#include "net/NetGameBase.h"
#include "world/Obj2D.h"

namespace {
CNetMsgDestroyedDungeon s_handler;

bool IsPlayer(const CObj2D* obj) {
    return obj && obj->GetClassType() == OBJTYPE_USER;
}
} // namespace

CNetMsgDestroyedDungeon* CNetMsgDestroyedDungeon::GetInstance() {
    return &s_handler;
}

void CNetMsgDestroyedDungeon::AddMessage() {
    static const CNetGameBase::HandlerRow<CNetMsgDestroyedDungeon> kTable[] = {
        {2817, &CNetMsgDestroyedDungeon::OnDestroyedDungeonUpdate},
        {2819, &CNetMsgDestroyedDungeon::OnDestroyedDungeonResult},
    };
    CNetGameBase::SetHandlers(this, kTable);
}

void CNetMsgDestroyedDungeon::SendDestroyedDungeonEnter() {
    SendRequest(GetNetManager(), 2816);
}

void CNetMsgDestroyedDungeon::SendDestroyedDungeonOut() {
    SendRequest(GetNetManager(), 2818);
}

void CNetMsgDestroyedDungeon::SendDestroyedDungeonResult() {
    // Cleared before the request goes out, so the previous result cannot pass for the new one
    // while the answer is pending.
    if (CDestroyedDungeonManager* state = CDestroyedDungeonManager::GetInstance()) state->ClearResult();
    SendRequest(GetNetManager(), 2819);
}

void CNetMsgDestroyedDungeon::OnDestroyedDungeonUpdate(CAr& ar, CObj2D* obj) {
    if (!IsPlayer(obj)) return;
    // Read in separate statements because C++ does not fix the order in which call arguments are
    // evaluated.
    const int status = ar.GetInt();
    const int64_t seconds = ar.GetInt64();
    if (CDestroyedDungeonManager* state = CDestroyedDungeonManager::GetInstance()) state->SetUpdate(status, seconds);
}

void CNetMsgDestroyedDungeon::OnDestroyedDungeonResult(CAr& ar, CObj2D* obj) {
    if (IsPlayer(obj)) {
        uint32_t values[4];
        // The body is four u32 values and one i64, 24 bytes, consumed even when there is no
        // manager to take them.
        for (uint32_t& value : values) value = ar.GetUnsigned();
        const int64_t value = ar.GetInt64();
        if (CDestroyedDungeonManager* state = CDestroyedDungeonManager::GetInstance()) state->SetResult(values, value);
    }
    // Stands outside the player check, so it does not depend on whose object the answer came with.
    if (CTargetSDK* sdk = CTargetSDK::GetInstance()) sdk->SendTracking(std::string("Enter Rebel Hideout"), 0);
}

// ---- Installed by the floor list.
void InstallNetMsgDestroyedDungeon() {
    // Bound to the game connection by AddNetMsgHandler, in its place among the feature handlers.
    InstallNetMsgHandler<CNetMsgDestroyedDungeon>(220);
}

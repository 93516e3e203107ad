/*
 * Keeps the player's extra state in CUserAddInfo in step with the server, and sends the requests
 * that go with it. An answer's fields are read first, then tested with IsShortRead, mostly through
 * Short, and only then stored, so a cut body changes nothing. Where other features must react, the
 * new value goes on through the registered listener or the block-name hook, both of which may be
 * unset. The push alarm answer has no body and goes to the platform SDK instead.
 */
#include "world/NetMsgUserAddInfo.h"

#include <cmath>

#include "core/Ar.h"
#include "core/LogText.h"
#include "core/Registered.h"
#include "data/LocalText.h"
#include "edition/TargetSDK.h"
#include "net/NetChatting.h"
#include "net/NetGameBase.h"
#include "net/StoreKind.h"
#include "shell/SystemNotice.h"
#include "ui/WndAlert.h"
#include "world/User2D.h"
#include "world/UserAddInfo.h"
#include "world/World.h"

// The two slots are filled through the setters named here and are tested for null before each use.
IMPLEMENT_REGISTERED_SLOT(IUserAddInfoListener*, s_pListener, CNetMsgUserAddInfo::SetListener)
IMPLEMENT_REGISTERED_SLOT(CNetMsgUserAddInfo::BlockNameHook, s_pfnBlockName, CNetMsgUserAddInfo::SetBlockNameHook)

namespace {
CNetMsgUserAddInfo s_handler;

// True means the caller must drop the message. Call it after the last field has been read, since
// it only knows of reads already made.
bool Short(const CAr& ar, int code) {
    if (!ar.IsShortRead()) return false;
    CLogText::LogMobile(plat::core::kInfo, "game: the body of %d is cut short; dropped", code);
    return true;
}

CUserAddInfo& Info() {
    return *CUserAddInfo::GetInstance();
}
} // namespace

void CNetMsgUserAddInfo::AddMessage() {
    static const CNetGameBase::HandlerRow<CNetMsgUserAddInfo> kTable[] = {
        {2784, &CNetMsgUserAddInfo::OnUserAddInfo},       {2785, &CNetMsgUserAddInfo::OnAddInfoClientReAlert},
        {2786, &CNetMsgUserAddInfo::OnZoneEscape},        {2787, &CNetMsgUserAddInfo::OnSweepCnt},
        {2788, &CNetMsgUserAddInfo::OnFirstCash},         {2790, &CNetMsgUserAddInfo::OnFirstCashProductId},
        {2886, &CNetMsgUserAddInfo::OnEnterPushAlarm},    {2893, &CNetMsgUserAddInfo::OnBlockNameGetUserId},
        {2895, &CNetMsgUserAddInfo::OnEnterLevelReview},  {2986, &CNetMsgUserAddInfo::OnExpPotion},
        {3051, &CNetMsgUserAddInfo::OnUpdateLevelReward}, {3151, &CNetMsgUserAddInfo::OnPotionOfRegenerationInfo},
    };
    CNetGameBase::SetHandlers(this, kTable);
}

CNetMsgUserAddInfo* CNetMsgUserAddInfo::GetInstance() {
    return &s_handler;
}

// ---- requests ------------------------------------------------------------------------------------------

void CNetMsgUserAddInfo::SendAddInfoClientReAlert(int index) {
    CUserAddInfo* info = CUserAddInfo::GetInstance();
    // Without a CUserAddInfo the && stops early and false is sent for the flag.
    SendRequest(GetNetManager(), 2785, static_cast<unsigned char>(index), info && info->GetDataClientReAlert(index));
}

void CNetMsgUserAddInfo::SendZoneEscape() {
    SendRequest(GetNetManager(), 2786);
}

void CNetMsgUserAddInfo::SendChangePushAlarm(bool on) {
    SendRequest(GetNetManager(), 2883, on);
}

void CNetMsgUserAddInfo::SendPushRegId(const std::string& id) {
    SendRequest(GetNetManager(), 2887, id.c_str(), static_cast<unsigned char>(GetStoreKind().nProductType));
}

void CNetMsgUserAddInfo::SendClientSaveFlag(int index, bool value) {
    SendRequest(GetNetManager(), 2789, static_cast<unsigned char>(index), value);
}

void CNetMsgUserAddInfo::SendEnterLevelReview() {
    // Once the review is stored as done, further calls send nothing.
    if (Info().GetLevelReview()) return;
    SendRequest(GetNetManager(), 2895);
}

void CNetMsgUserAddInfo::SendExpPotion(unsigned long value) {
    SendRequest(GetNetManager(), 2986, static_cast<unsigned>(value));
}

void CNetMsgUserAddInfo::SendGetLevelReward() {
    SendRequest(GetNetManager(), 3050);
}

void CNetMsgUserAddInfo::SendBlockNameGetUserId(const char* name) {
    // A null name goes out as an empty string.
    SendRequest(GetNetManager(), 2893, name ? name : "");
}

// ---- answers -------------------------------------------------------------------------------------------

void CNetMsgUserAddInfo::OnBlockNameGetUserId(CAr& ar, CObj2D*) {
    const uint64_t id = ar.GetUInt64();
    // The name is in the body only for a known user. Reading it for id 0 would run past the end,
    // and the message would be dropped as short instead of showing the notice.
    const std::string name = id != 0 ? ar.GetString() : std::string();
    if (ar.IsShortRead()) {
        CLogText::LogMobile(plat::core::kInfo, "game: the block answer (2893) is short; dropped");
        return;
    }
    if (id == 0) {
        ShowSystemNotice(LocalText("없는 유저입니다."), plat::core::Color3B(255, 255, 128), 6,
                         plat::core::Color3B(0, 0, 0), true, 3.0f, false);
        return;
    }
    if (s_pfnBlockName) s_pfnBlockName(id, name);
}

void CNetMsgUserAddInfo::OnUserAddInfo(CAr& ar, CObj2D*) {
    const unsigned long flags = ar.GetUnsigned();
    const int sweep = ar.GetWord(), soul = ar.GetWord(), potions = ar.GetByte();
    // All four values are checked together, so the state is never half updated.
    if (Short(ar, 2784)) return;
    Info().SetClientReAlert(flags);
    Info().SetSweepCnt(sweep);
    Info().SetSoulCharge(soul);
    Info().SetExpPotionUseCnt(potions);
}

void CNetMsgUserAddInfo::OnAddInfoClientReAlert(CAr& ar, CObj2D*) {
    const unsigned long flags = ar.GetUnsigned();
    if (!Short(ar, 2785)) Info().SetClientReAlert(flags);
}

std::string CNetMsgUserAddInfo::ZoneEscapeText(double seconds) {
    // Seconds are rounded up, then cut to whole minutes: 3725.5 becomes 3726 and shows 1 hour 2
    // minutes, 59.2 becomes 60 and shows 1 minute, 58.5 shows 0. Zero or less counts as no wait.
    const long whole = seconds > 0 ? static_cast<long>(std::ceil(seconds)) : 0;
    return LocalText("이미 탈출 기능을 사용하였기 떄문에 \n 이용할 수 없습니다. \n대기 시간 %d시 %d분",
                     static_cast<int>(whole / 3600), static_cast<int>(whole % 3600 / 60));
}

void CNetMsgUserAddInfo::OnZoneEscape(CAr& ar, CObj2D*) {
    const bool success = ar.GetBool();
    const unsigned wait = ar.GetUnsigned();
    if (Short(ar, 2786)) return;
    // The wait is stored after a success as well as a refusal, and before the box opens, because
    // its text is taken from this timer.
    Info().SetZoneEscapeEndTime(static_cast<int>(wait));
    if (success) return;
    CWndAlert::OpenWindow(ZoneEscapeText(Info().GetZoneEscapeTimer().GetRemainingTime()), 1, nullptr, 300, 144, false,
                          true, false, 0);
}

void CNetMsgUserAddInfo::OnSweepCnt(CAr& ar, CObj2D*) {
    const int count = ar.GetWord();
    if (!Short(ar, 2787)) Info().SetSweepCnt(count);
}

void CNetMsgUserAddInfo::OnFirstCash(CAr& ar, CObj2D*) {
    const bool first = ar.GetBool();
    if (!Short(ar, 2788)) Info().SetFirstCash(first);
}

void CNetMsgUserAddInfo::OnFirstCashProductId(CAr& ar, CObj2D*) {
    // The id is read only so that the check below can log a cut body; nothing is stored.
    ar.GetString();
    Short(ar, 2790);
}

void CNetMsgUserAddInfo::OnEnterPushAlarm(CAr&, CObj2D*) {
    CUser2D* player = CUser2D::GetActiveUser();
    CWorld* world = CWorld::m_pInstance;
    // The bridge is called only once a player, a world and an active zone all exist; until then
    // the message is dropped.
    if (!player || !world || !world->GetActZone()) return;
    if (CTargetSDK* sdk = CTargetSDK::GetInstance()) sdk->SendNativeCall("OnPlayerInfo");
}

void CNetMsgUserAddInfo::OnEnterLevelReview(CAr& ar, CObj2D*) {
    const bool done = ar.GetBool();
    if (!Short(ar, 2895)) Info().SetLevelReview(done);
}

void CNetMsgUserAddInfo::OnExpPotion(CAr& ar, CObj2D*) {
    const int result = ar.GetByte(), count = ar.GetByte();
    // Not used, but reading it lets the short check cover the whole body.
    ar.GetInt();
    if (Short(ar, 2986)) return;
    // Any other result leaves the stored count as it was, even though the message carries one.
    if (result == 0) Info().SetExpPotionUseCnt(count);
}

void CNetMsgUserAddInfo::OnUpdateLevelReward(CAr& ar, CObj2D*) {
    const bool success = ar.GetBool();
    const unsigned long flags = ar.GetUnsigned();
    if (Short(ar, 3051) || !success) return;
    // Taken before the update overwrites it, so the listener can compare the two words: 3 before
    // and 7 after differ in the bit worth 4, the newly set one.
    const unsigned long before = Info().GetLevelRewardFlag();
    Info().UpdateLevelRewardFlag(flags);
    if (s_pListener) s_pListener->OnLevelRewardFlags(before, flags);
}

void CNetMsgUserAddInfo::OnPotionOfRegenerationInfo(CAr& ar, CObj2D*) {
    const bool mp = ar.GetBool();
    const int amount = ar.GetInt();
    if (Short(ar, 3151)) return;
    Info().SetPotionOfRegenValue(mp, amount);
    // A negative amount is stored but not announced, while 0 is announced. The store comes first,
    // so a listener that reads CUserAddInfo finds the new value.
    if (amount >= 0 && s_pListener) s_pListener->OnPotionOfRegeneration(mp, amount);
}

// ---- Installed by the floor list.
void InstallNetMsgUserAddInfo() {
    // Bound to the game connection by AddNetMsgHandler, in its place among the feature handlers.
    InstallNetMsgHandler<CNetMsgUserAddInfo>(210);
    // The announcements the chatting connection passes on to this feature.
    SetChattingForwards({
        {2886, [](CAr& ar) { CNetMsgUserAddInfo::GetInstance()->OnEnterPushAlarm(ar, nullptr); }},
    });
}

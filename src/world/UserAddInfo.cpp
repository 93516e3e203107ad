/*
 * Fills one shared object from the login record, then keeps and applies the rules built on that
 * state. InstallUserAddInfo registers the block reader, which runs SerializeClient; that call also
 * passes values on to the field contents, the zone effects and the devil dungeon table. The idle
 * kick-out works in steps: SetContentsKickOutTimer arms it, ResetContentsKickOutTimer refills the
 * time, and CheckContentsKickOutTimer has to be called repeatedly to warn and to ask for the exit.
 * The soul-charge methods all work from the count of charges already bought. Quick slots are
 * rebuilt from the user defaults through the same setters other callers use.
 */
#include "world/UserAddInfo.h"
#include "world/LoginRecordBlocks.h"

#include <cstdio>

#include <algorithm>
#include <new>

#include "core/Ar.h"
#include "core/Singleton.h"
#include "core/StringUtil.h"
#include "data/LocalText.h"
#include "data/PropQuickSetting.h"
#include "data/Script.h"
#include "edition/TargetPublisher.h"
#include "features/PropCashItem.h"
#include "features/PropDevilDungeon.h"
#include "net/ZoneEffects.h"
#include "platform/store/user_default.h"
#include "shell/Config.h"
#include "shell/GameConfig.h"
#include "shell/WindowLayer.h"
#include "ui/Event.h"
#include "ui/RootLayer.h"
#include "ui/WndAlert.h"
#include "world/FieldContents.h"
#include "world/NetMsgPhasing.h"
#include "world/NetMsgUserAddInfo.h"
#include "world/ShopWindowsLink.h"
#include "world/User2D.h"
#include "world/Wallet.h"
#include "world/World.h"
#include "world/Zone2D.h"

CUserAddInfo* CUserAddInfo::m_pInstance = nullptr;

namespace {

// The cash item whose price ladder prices the daily soul charges.
constexpr int kSoulChargeCashItem = 270;
constexpr const char* kKickOutKey = "kickOutTimer";
constexpr const char* kAuctionWaitLayer = "AUCTION_LOAD_WAIT";

// The open message box when it carries the key.
CWndAlert* AlertWithKey(const char* key) {
    // A box with another key counts as none, so the kick-out code does not close or reuse someone
    // else's message.
    CWndAlert* box = CWndAlert::GetInstance();
    return box && box->IsSameKey(key) ? box : nullptr;
}

} // namespace

IMPLEMENT_SINGLETON(CUserAddInfo)

// Members go with the object; nothing is owned beyond them.
CUserAddInfo::~CUserAddInfo() = default;

// The reads must keep the record's order and widths, since one skipped or resized field shifts
// everything after it. Fields are stored as they are read, so a short record leaves the object
// partly updated.
void CUserAddInfo::SerializeClient(CAr& ar) {
    if (!ar.IsLoading()) return;
    // A new record disarms the kick-out; idle time is not refilled again until a content with a
    // kick-out is entered.
    m_bKickOutArmed = false;
    m_clientReAlert.Clear();
    m_clientReAlert.SetData(ar.GetUnsigned());
    m_nSweepCnt = ar.GetWord();
    SetZoneEscapeEndTime(static_cast<int>(ar.GetUnsigned()));
    m_nSoulCharge = ar.GetWord();
    m_bPushAlarm = ar.GetBool();
    m_bFirstCash = ar.GetBool();
    m_bLevelReview = ar.GetBool();
    m_strRecordText = ar.GetString();
    // Clears the flag directly, not through SetUseAuction, so no wait layer is touched here.
    m_bUseAuction = false;
    // For example 11 (binary 1011) turns on the auction contents and flags 1 and 3, and turns flag
    // 2 off.
    const unsigned char contents = ar.GetByte();
    m_bAuctionContentsUse = (contents & 1) != 0;
    m_bContentsFlag1 = (contents & 2) != 0;
    m_bContentsFlag2 = (contents & 4) != 0;
    m_bContentsFlag3 = (contents & 8) != 0;
    const unsigned guildCost = ar.GetUnsigned();
    FieldContents().SetGuildCreateCost(static_cast<int>(guildCost));
    m_nExpPotionUseCnt = ar.GetByte();
    m_bDevilDungeonStartStatus = ar.GetBool();
    m_nAuctionSellPriceType = ar.GetByte();
    m_nAuctionSellPriceMax = ar.GetInt();
    m_levelRewardFlag.SetData(ar.GetUnsigned());
    const int weather = ar.GetByte();
    // The byte is read in any case to keep the position, but weather from a record that has run
    // out is not shown.
    if (!ar.IsShortRead()) ZoneEffects().UpdateWeather(weather);
    m_clientSaveFlag.SetData(ar.GetUnsigned());
    m_eventSupportFlag.SetData(ar.GetUnsigned());
    // The devil dungeon block is last in the record, so without that table no later field is
    // misread.
    if (CPropDevilDungeon* devil = CPropDevilDungeon::GetInstance()) devil->SerializeClient(ar);
    m_nPotionOfRegen[0] = m_nPotionOfRegen[1] = 0;
    // Nothing is sent to the server on the strength of an incomplete record.
    if (ar.IsShortRead()) return;
    // The push registration the edition's publisher needs.
    CConfig* config = CConfig::GetInstance();
    if (!config) return;
    if (config->GetPublisher() == 7 && !config->m_strRegistrationId.empty()) {
        CNetMsgUserAddInfo::GetInstance()->SendPushRegId(config->m_strRegistrationId);
    } else if (config->GetPublisher() == 4) {
        if (CTargetPublisher* publisher = CTargetPublisher::GetInstance())
            CNetMsgUserAddInfo::GetInstance()->SendPushRegId(publisher->GetAccount());
    }
}

void CUserAddInfo::SerializeClientDungeonClearZone(CAr& ar) {
    if (!ar.IsLoading()) return;
    // The list is replaced, not extended, so a count of 0 empties it.
    m_vecDungeonClear.clear();
    const int count = ar.GetByte();
    for (int i = 0; i < count && !ar.IsShortRead(); ++i) {
        const int id = ar.GetInt();
        // Checked again after the read, so an id cut off by the end of the data is not stored.
        if (!ar.IsShortRead()) m_vecDungeonClear.push_back(id);
    }
}

bool CUserAddInfo::IsDungeonClear(int id) const {
    return std::find(m_vecDungeonClear.begin(), m_vecDungeonClear.end(), id) != m_vecDungeonClear.end();
}

void CUserAddInfo::SetZoneEscapeEndTime(int seconds) {
    // Keeps the wait as it was given; this number does not count down, the timer does.
    m_nZoneEscapeEndTime = seconds;
    m_zoneEscapeTimer.Set(seconds, false);
}

// ---- soul charges --------------------------------------------------------------------------------------

int CUserAddInfo::GetSoulCharge() const {
    CPropCashItem* table = CPropCashItem::GetInstance();
    const PropCashItem* prices = table ? table->GetPropCash(kSoulChargeCashItem) : nullptr;
    if (!prices || prices->steps.empty()) return 0;
    const size_t last = prices->steps.size() - 1;
    // Clamps the count into the ladder: with three steps, a count of 1 gives the second price, and
    // 3 or more gives the third. The empty ladder was ruled out above, so `last` cannot wrap.
    const size_t at = m_nSoulCharge < 0 ? 0 : std::min(static_cast<size_t>(m_nSoulCharge), last);
    return prices->steps[at].price;
}

std::string CUserAddInfo::GetSoulChargeMax() const {
    CGameConfig* config = CGameConfig::GetInstance();
    const int maximum = config ? config->GetSoulChargeCountMax() : 0;
    // With a maximum of 5 and 2 charges bought the text is "3/5". A count above the maximum shows
    // 0 remaining, and a missing configuration gives "0/0".
    const int remaining = std::max(0, maximum - m_nSoulCharge);
    return NumberToComma(static_cast<unsigned long long>(remaining)) + "/" +
           NumberToComma(static_cast<unsigned long long>(std::max(0, maximum)));
}

bool CUserAddInfo::CheckSoulChargeCnt() {
    if (!CUser2D::GetActiveUser()) return false;
    CGameConfig* config = CGameConfig::GetInstance();
    const int maximum = config ? config->GetSoulChargeCountMax() : 0;
    CPropCashItem* table = CPropCashItem::GetInstance();
    const PropCashItem* prices = table ? table->GetPropCash(kSoulChargeCashItem) : nullptr;
    // Unlike GetSoulCharge, which clamps, a purchase needs a real entry for this very charge. With
    // three steps a count of 3 is refused, even if the daily maximum is higher.
    const bool noEntry = !prices || m_nSoulCharge < 0 || static_cast<size_t>(m_nSoulCharge) >= prices->steps.size();
    if (m_nSoulCharge >= maximum || (prices && noEntry)) {
        CWndAlert::OpenWindow(LocalText("일일 충전 횟수를 초과하였습니다."), 1, nullptr, 300, 144);
        return false;
    }
    // Without the price table, and below the limit, the refusal is silent. Past this line the
    // count is a valid index, because a count with no entry has already returned.
    if (!prices) return false;
    CWallet* wallet = CWallet::GetInstance();
    return wallet && wallet->CheckCash(0, prices->steps[static_cast<size_t>(m_nSoulCharge)].price, true, 0);
}

// ---- auction -------------------------------------------------------------------------------------------

void CUserAddInfo::SetUseAuction(bool on) {
    // The flag is set even when no auction window is open; just the wait layer depends on the
    // window.
    m_bUseAuction = on;
    CBaseControl* auction = ShopWindows().GetAuctionWindow();
    if (on) {
        if (auction) CScript::MakeWaitLayer(auction, kAuctionWaitLayer, plat::core::Color4B(0, 0, 0, 100));
        return;
    }
    // Looks the layer up by name on the window layer, so switching off twice, or with no layer
    // shown, does nothing.
    if (CWindowLayer* ui = CWindowLayer::GetInstance(); ui && ui->getChildByName(kAuctionWaitLayer))
        ui->removeChildByName(kAuctionWaitLayer, true);
}

void CUserAddInfo::SetAuctionContentsUseAndCoupon(unsigned char bits) {
    // The same bit layout as the contents byte in SerializeClient; a change to one has to be made
    // in the other.
    m_bAuctionContentsUse = (bits & 1) != 0;
    m_bContentsFlag1 = (bits & 2) != 0;
    m_bContentsFlag2 = (bits & 4) != 0;
    m_bContentsFlag3 = (bits & 8) != 0;
    if (!m_bAuctionContentsUse)
        if (CRootLayer* root = CRootLayer::GetInstance()) root->DeleteFrame("CWndAuction");
}

// ---- idle kick-out -------------------------------------------------------------------------------------

const CUserAddInfo::KickOut* CUserAddInfo::KickOutOf(int type) {
    // Idle time first, then the remaining time at which the warning appears: 60 and 20 mean a
    // warning once 40 seconds have passed, 120 and 30 once 90 have.
    static const KickOut punitive{60, 20, "장기 미조작으로 인해 잠시 후 토벌대에서 추방될 예정입니다."};
    static const KickOut bible{120, 30, "장기 미조작으로 인해 잠시 후 성서전에서 추방될 예정입니다."};
    if (type == kPunitiveForce) return &punitive;
    if (type == kBibleWar) return &bible;
    return nullptr;
}

int CUserAddInfo::ActiveInstanceType() {
    CWorld* world = CWorld::m_pInstance;
    CZone2D* zone = world ? world->GetActZone() : nullptr;
    const CZoneInstance* instance = zone ? zone->GetZoneInstance() : nullptr;
    // -1 matches neither kick-out type, so callers need no separate test for a missing world, zone
    // or instance.
    return instance ? instance->GetInstanceType() : -1;
}

void CUserAddInfo::SetContentsKickOutTimer(CZone2D* zone) {
    const CZoneInstance* instance = zone ? zone->GetZoneInstance() : nullptr;
    if (instance) SetContentsKickOutTimer(instance->GetInstanceType());
}

void CUserAddInfo::SetContentsKickOutTimer(int type) {
    if (KickOutOf(type)) {
        // Arming must come first, because the reset ignores an unarmed timer.
        m_bKickOutArmed = true;
        ResetContentsKickOutTimer(type);
    }
    // Runs for every type, so a warning left from the previous content is closed on entering one
    // without a kick-out too.
    if (CWndAlert* box = AlertWithKey(kKickOutKey)) box->Delete();
}

void CUserAddInfo::ResetContentsKickOutTimer(int type) {
    const KickOut* content = KickOutOf(type);
    // Once the dungeon result is shown the time is no longer refilled, and
    // CheckContentsKickOutTimer stops acting as well.
    if (!content || !m_bKickOutArmed || FieldContents().IsDungeonResultShown()) return;
    m_kickOutTimer.Set(content->fIdle, false);
}

void CUserAddInfo::CheckContentsKickOutTimer() {
    if (FieldContents().IsDungeonResultShown() || !CUser2D::GetActiveUser()) return;
    const int type = ActiveInstanceType();
    const KickOut* content = KickOutOf(type);
    if (!content) return;
    const double left = m_kickOutTimer.GetRemainingTime();
    // The key keeps this repeated check from opening a second warning while one is up.
    if (left < content->fWarning && !AlertWithKey(kKickOutKey)) {
        // The callback finds the object again when the button is pressed instead of capturing it,
        // so a box that outlives the object does nothing.
        CWndAlert* box = CWndAlert::OpenWindow(LocalText(content->szWarning), 1, [](CEvent* event) {
            if (CUserAddInfo* info = CUserAddInfo::m_pInstance) info->OnKickOutPopUp(event);
        });
        if (box) box->SetKey(kKickOutKey);
    }
    if (m_kickOutTimer.IsTimeOut()) {
        if (type == kPunitiveForce)
            FieldContents().SendPunitiveForceGameOut();
        else
            FieldContents().SendBibleWarGameOut();
        // Asked again every second while the player is still there.
        m_kickOutTimer.Set(1, false);
    }
}

void CUserAddInfo::OnKickOutPopUp(CEvent*) {
    // Answering the warning counts as activity and restarts the timer.
    m_kickOutTimer.Reset();
}

bool CUserAddInfo::IsSameLoginUserId(unsigned long long id) {
    const bool same = id == m_loginUserId;
    // Makes the stored id good for one question: asking again with the same nonzero id answers
    // false.
    m_loginUserId = 0;
    return same;
}

// ---- zone moves ----------------------------------------------------------------------------------------

void CUserAddInfo::PhasingStatusOutZone() {
    const CZone2D* zone = CZone2D::GetInstance();
    if (zone && zone->IsPhasingStatus()) CNetMsgPhasing::GetInstance()->SendExitPhasingZone();
}

void CUserAddInfo::MoveToZone(std::function<void(CEvent*)> fn, CEvent* event) {
    const CZone2D* zone = CZone2D::GetInstance();
    if (zone && zone->IsPhasingStatus()) {
        CRootLayer* root = CRootLayer::GetInstance();
        // Has to be asked before OpenWindow, after which a box would be found in any case.
        const bool alertOpen = root && root->FindFrame("CWndAlert");
        CWndAlert* box = CWndAlert::OpenWindow(CScript::GetUseFunctionFromPhasingZoneString(), 3, std::move(fn));
        // The box already open keeps itself through the press being handled.
        if (box && alertOpen) box->SetRepeat();
        return;
    }
    // Outside a phasing zone the yes is filled in beforehand, so `fn` can test the answer the same
    // way on both paths. It must also accept a null event, which is passed on as it is.
    if (event) event->SetEventValue(CWndAlert::ANSWER_YES);
    if (fn) fn(event);
}

// ---- quick slots ---------------------------------------------------------------------------------------

void CUserAddInfo::SetQuickInfo(int slot, int item, int kind2) {
    if (item < 1 || kind2 < 1) {
        // Erasing drops the automatic-use flag along with the item.
        m_mapQuickInfo.erase(slot);
        return;
    }
    // Creates the entry when the slot has none. The automatic-use flag is left alone, so replacing
    // a slot's item keeps it.
    QuickSlotInfo& info = m_mapQuickInfo[slot];
    CPropQuickSetting* settings = CPropQuickSetting::GetInstance();
    const PropQuickSetting* setting = settings ? settings->GetInfoKind2(kind2) : nullptr;
    // A kind-2 without a quick-setting record is still stored, with setting id 0.
    info.m_nSettingId = setting ? setting->nIndex : 0;
    info.m_nItemIndex = item;
    info.m_nKind2 = kind2;
}

void CUserAddInfo::SetQuickAuto(int slot, bool on) {
    m_mapQuickInfo[slot].m_bAuto = on;
}

std::string CUserAddInfo::QuickSlotKey(QuickKey key, uint64_t userId, int slot) {
    const char* format = key == QuickKey::Index   ? "quick_slot_setting_%llu_%d"
                         : key == QuickKey::Kind2 ? "quick_slot_setting_itemkind2_%llu_%d"
                                                  : "quick_slot_setting_auto_%llu_%d";
    // Room enough for the longest key: 29 characters up to the user id, at most 20 digits, a
    // separator and at most 11 characters for the slot. Kind2 for user 1234 and slot 3 gives
    // "quick_slot_setting_itemkind2_1234_3".
    char text[96];
    std::snprintf(text, sizeof text, format, static_cast<unsigned long long>(userId), slot);
    return text;
}

void CUserAddInfo::LoadQuickSlots(uint64_t userId) {
    m_mapQuickInfo.clear();
    plat::store::UserDefault* store = plat::store::UserDefault::getInstance();
    for (int slot = 0; slot < kQuickSlots; ++slot) {
        const int index = store->getIntegerForKey(QuickSlotKey(QuickKey::Index, userId, slot).c_str(), 0);
        if (index <= 0) continue;
        const int kind2 = store->getIntegerForKey(QuickSlotKey(QuickKey::Kind2, userId, slot).c_str(), 0);
        // The flag goes in before the item: SetQuickInfo erases the whole entry when the kind is
        // missing, whereas the reverse order would create it again with nothing but the flag.
        SetQuickAuto(slot, store->getBoolForKey(QuickSlotKey(QuickKey::Auto, userId, slot).c_str(), false));
        // A slot stored without its kind keeps no setting.
        SetQuickInfo(slot, index, kind2);
    }
}

const QuickSlotInfo* CUserAddInfo::GetQuickInfo(int item) const {
    for (const auto& [slot, info] : m_mapQuickInfo)
        if (info.m_nItemIndex == item) return &info;
    return nullptr;
}

// ---- Installed by the floor list.
void InstallUserAddInfo() {
    // The record's additional-information block; without the singleton its length is unknown and the
    // reading stops there.
    SetLoginBlockReader(ELoginBlock::kUserAddInfo, [](CAr& ar) {
        CUserAddInfo* info = CUserAddInfo::GetInstance();
        if (!info) return false;
        info->SerializeClient(ar);
        // SerializeClient returns nothing, so the archive's short-read state is what tells the
        // record reader whether the block was complete.
        return !ar.IsShortRead();
    });
}

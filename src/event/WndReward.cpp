/*
 * Runs the reward window and its three tabs: attendance days, minutes played and level rewards.
 * The window creates the tabs by class name and keeps their badges and the wallet; the tabs fill
 * their slots from tables and mark them from CAttendanceMgr or CUserAddInfo. A tap on a reward
 * that is ready sends a request, otherwise it opens the item's tooltip. The result methods later
 * show a popup copied from the slots, so the slots must still hold their items then. Each tab
 * marks its notice as checked when it is destroyed.
 */
#include "event/WndReward.h"

#include <cstdio>
#include <memory>
#include <new>
#include <string>

#include "controls/LabelControl.h"
#include "controls/ListControl.h"
#include "controls/PanelControl.h"
#include "controls/TabControl.h"
#include "core/LogText.h"
#include "data/LocalText.h"
#include "event/AttendanceMgr.h"
#include "event/NetMsgReward.h"
#include "event/WndRewardPopup.h"
#include "features/PropAccessTimeEvent.h"
#include "features/PropAttendanceEvent.h"
#include "features/PropLevelReward.h"
#include "item/Item.h"
#include "itemuse/ItemControl.h"
#include "itemwindows/ItemTooltip.h"
#include "maps/GameNoticeMng.h"
#include "maps/ValueControls.h"
#include "platform/scene/actions.h"
#include "render/AniSpritePack.h"
#include "shell/SoundPlayer.h"
#include "shop/WndCashShop.h"
#include "ui/Event.h"
#include "ui/FrameLayerFinder.h"
#include "ui/RootLayer.h"
#include "world/NetMsgUserAddInfo.h"
#include "world/User2D.h"
#include "world/UserAddInfo.h"

using plat::scene::Node;

FRAME_INSTANCE_IMPLEMENT(CWndReward, CFrameLayer)
FRAME_INSTANCE_IMPLEMENT(CTabRewardAttend, CFrameLayer)
FRAME_INSTANCE_IMPLEMENT(CTabRewardTime, CFrameLayer)
FRAME_INSTANCE_IMPLEMENT(CTabRewardLevelup, CFrameLayer)
FRAME_INSTANCE_IMPLEMENT(CPanelRewardLevelup, CFrameLayer)

const int CTabRewardAttend::kDaySlot[kDays] = {1320, 1331, 1342, 1350, 1351, 1352, 1353, 1354, 1355, 1321,
                                               1322, 1323, 1324, 1325, 1326, 1327, 1328, 1329, 1330, 1332,
                                               1333, 1334, 1335, 1336, 1337, 1338, 1339, 1340};
// Runs parallel to kDaySlot and kDayAni: index i is day i + 1 in all three. The ids are not in
// numeric order, so a change must keep the positions: day 10 is slot 1321, mark 1519 and animation
// 1084.
const int CTabRewardAttend::kDayTaken[kDays] = {1518, 1529, 1540, 1548, 1549, 1550, 1551, 1552, 1553, 1519,
                                                1520, 1521, 1522, 1523, 1524, 1525, 1526, 1527, 1528, 1530,
                                                1531, 1532, 1533, 1534, 1535, 1536, 1537, 1538};
const int CTabRewardAttend::kDayAni[kDays] = {1296, 1297, 1263, 1041, 1071, 1072, 1073, 1081, 1083, 1084,
                                              1085, 1091, 1114, 1115, 1189, 1220, 1233, 1236, 1238, 1241,
                                              1243, 1244, 1245, 1266, 1280, 1286, 1287, 1288};
// The three serial arrays share one index, which is also the number passed to the serial table and
// the serial flags.
const int CTabRewardAttend::kSerialSlot[kSerials] = {1167, 1168, 1169, 1171, 1173};
const int CTabRewardAttend::kSerialTaken[kSerials] = {1023, 1036, 1037, 1038, 1062};
const int CTabRewardAttend::kSerialAni[kSerials] = {1289, 1298, 1299, 1300, 1301};

// The index into these five arrays is the record's position in the access-time table, not the
// record's id; the taken flags are looked up by id.
const int CTabRewardTime::kSlot[kSets] = {1320, 1331, 1342, 1350, 1351};
const int CTabRewardTime::kAni[kSets] = {1296, 1297, 1263, 1041, 1071};
const int CTabRewardTime::kTaken[kSets] = {1518, 1529, 1540, 1548, 1549};
const int CTabRewardTime::kMinutes[kSets] = {1411, 1372, 1373, 1374, 1375};
const int CTabRewardTime::kName[kSets] = {1371, 1382, 1393, 1404, 1407};

namespace {

constexpr int kClaimSound = 141;
const plat::core::Color3B kTakenTint(100, 100, 100);
const plat::core::Color3B kPlainTint(255, 255, 255);
constexpr int kTooltipKind = 12;

// A waiting animation shown and played, or hidden and stopped.
void Animate(CFrameLayer* page, int id, bool play) {
    Node* node = page->GetNodeAt(static_cast<unsigned>(id));
    if (!node) return;
    node->setVisible(play);
    // A node of another type has nothing to play and is just shown or hidden.
    if (auto* pack = dynamic_cast<CAniSpritePack*>(node)) {
        if (play)
            pack->Play();
        else
            pack->Stop();
    }
}

std::string Number(int n) {
    return std::to_string(n);
}

// The slot's tooltip off (the tab decides what a touch does) and its count badge.
void PrepareSlot(CItemControl* slot) {
    if (!slot) return;
    slot->SetTooltip(false);
    // A badge that is already there is kept, so preparing a slot twice does not add another.
    if (!slot->GetBadge())
        slot->CreateBadge("badge/badge_num02.png", slot->getContentSize(), plat::core::Vec2(0, 0), 1, 99);
}

// An attendance record in its slot: the item when it has one, else its cash, else its gold.
void FillAttendance(CItemControl* slot, const PropAttendanceEvent& record) {
    if (!slot) return;
    // The item needs both an id and a count: id 5 with count 0 and cash 100 shows the cash. A
    // record with none of the three leaves the slot as it was.
    if (record.itemId != 0 && record.itemCount != 0)
        slot->SetItem(static_cast<int>(record.itemId), static_cast<int>(record.itemCount), true, true, false, false, 0);
    else if (record.cash != 0)
        slot->SetCash(static_cast<int>(record.cash));
    else if (record.gold != 0)
        slot->SetGold(static_cast<int>(record.gold));
}

bool ShowsItem(CItemControl* slot) {
    // An item with index 0 or below does not count, so such a slot opens no tooltip.
    return slot && slot->GetItem() && slot->GetItem()->GetIndex() > 0;
}

void OpenTooltip(CItemControl* slot, CFrameLayer* parent) {
    if (ShowsItem(slot)) CWndItemTooltip::OpenWindow(kTooltipKind, slot->GetItem(), parent, nullptr, nullptr);
}

void PlayClaimSound() {
    if (CSoundPlayer* sound = CSoundPlayer::GetInstance()) sound->PlayEffect(kClaimSound, 1.0f, false);
}

// The reward popup with the items of the slots, each a copy with the slot's count.
void ShowSlots(const std::vector<CItemControl*>& slots) {
    // The popup is opened by class name and then fetched through its instance, which stays null if
    // it could not be opened.
    OPEN_UIFRAME("CWndRewardPopup");
    CWndRewardPopup* popup = CWndRewardPopup::GetInstance();
    if (!popup) return;
    // The copies own the items and the second vector only points at them. Holding them by
    // unique_ptr keeps those pointers valid while the vector grows. They are destroyed on return,
    // so the popup must take what it needs during Make.
    std::vector<std::unique_ptr<CItem>> copies;
    std::vector<CItem*> items;
    for (CItemControl* slot : slots) {
        // Null slots and slots without an item are left out, so callers may pass the result of a
        // failed control lookup.
        if (!slot || !slot->GetItem()) continue;
        copies.push_back(std::make_unique<CItem>());
        copies.back()->Copy(slot->GetItem());
        items.push_back(copies.back().get());
    }
    popup->Make(items);
}

void MarkNotice(int type) {
    // Does nothing when no notice manager exists yet. The tabs pass 3, 4 and 5, the same numbers
    // that UpdateBadge reads.
    if (CGameNoticeMng* notices = CGameNoticeMng::PeekInstance()) notices->SetGameNoticeType(type, GAME_NOTICE_CHECKED);
}

} // namespace

// ---- the window --------------------------------------------------------------------------------------

CWndReward::CWndReward() {
    // The zone stays hidden for as long as the window object lives; the destructor shows it again,
    // so the two calls must stay paired.
    if (CRootLayer* root = CRootLayer::PeekInstance()) root->SetZoneVisible(false);
}

CWndReward::~CWndReward() {
    if (CRootLayer* root = CRootLayer::PeekInstance()) root->SetZoneVisible(true);
    if (m_pInstance == this) m_pInstance = nullptr;
}

Node* CWndReward::MakeCustomControl(CPropWndCtrl* record) {
    // This layout record only supplies a position, which Initialize later hands to the tabs. The
    // method makes no control of its own and returns null for each record.
    if (record && record->m_nId == kTabPlace) m_ptTabPos = GetControlPos(record);
    return nullptr;
}

bool CWndReward::Initialize(Node* parent, unsigned long flags) {
    // The base call goes first: the controls looked up below and the tab position kept by
    // MakeCustomControl come from building the layout.
    const bool built = CFrameLayer::Initialize(parent, flags);
    // The page names must match the classes registered in InstallWndReward, because the tabs are
    // created from these strings.
    const struct {
        int id;
        const char* page;
    } tabs[] = {{kTabAttend, "CTabRewardAttend"}, {kTabTime, "CTabRewardTime"}, {kTabLevelup, "CTabRewardLevelup"}};
    for (const auto& tab : tabs)
        if (auto* control = Control<CTabControl>(tab.id))
            control->SetClassName(tab.page, this, m_ptTabPos, true, nullptr);
    UpdateBadge();
    // The base tab is set and selected only after the three controls have been given their pages.
    SetBaseTabControl(Control<CTabControl>(kTabAttend));
    SelectTab(kTabAttend);
    UpdateWallet();
    return built;
}

bool CWndReward::OnControlEventHandler(CEvent* event) {
    static const TapRow<CWndReward> kTaps[] = {
        {kRubyShop, &CWndReward::OnButton_RubyShop},
        {kGoldShop, &CWndReward::OnButton_GoldShop},
    };
    DispatchTap(this, event, kTaps);
    return true;
}

void CWndReward::OnButton_RubyShop() {
    CWndCashShop::ChangeTabRuby(true);
}

void CWndReward::OnButton_GoldShop() {
    CWndCashShop::ChangeTabGold();
}

void CWndReward::UpdateBadge() {
    CGameNoticeMng* notices = CGameNoticeMng::PeekInstance();
    // Pairs each tab with its notice number. The tab destructors mark the same numbers as checked,
    // so a change here has to be made there too.
    const struct { int tab, notice; } tabs[] = {{kTabAttend, 3}, {kTabTime, 4}, {kTabLevelup, 5}};
    for (const auto& tab : tabs) {
        auto* control = Control<CTabControl>(tab.tab);
        if (!control) continue;
        if (!control->GetBadge())
            control->CreateBadge("badge/badge_num02.png", control->getContentSize(), plat::core::Vec2(0, 0), 1, 99);
        // Reset first, so a notice that is gone, or a missing manager, leaves no old count. The
        // badge then shows 1 as a mark, not a number of rewards.
        control->SetBadgeCount(0);
        if (notices && notices->CheckGameNotice(tab.notice, false)) control->SetBadgeCount(1);
    }
}

void CWndReward::UpdateWallet() {
    for (int id : {kGoldShow, kCashShow})
        if (auto* display = Control<CGoldControl>(id)) display->Update(0);
}

void CWndReward::OnRewardResult(bool success, const std::vector<int>& rows) {
    std::string list;
    // Joins the rows for the log only: rows 2 and 5 give "2, 5", and an empty list is logged as
    // "none".
    for (int row : rows) list += (list.empty() ? "" : ", ") + std::to_string(row);
    CLogText::LogMobile(plat::core::kInfo, "level rewards %s (%s)", success ? "taken" : "refused",
                        list.empty() ? "none" : list.c_str());
    // The rows are built again first: the claimed ones show their taken marks, and the popup takes its
    // items from the new rows.
    if (CTabRewardLevelup* tab = CTabRewardLevelup::GetInstance()) {
        tab->SetLevelUpReward();
        tab->OnRewardResult(success, rows);
    }
}

// ---- attendance ---------------------------------------------------------------------------------------

CTabRewardAttend::~CTabRewardAttend() {
    // The notice counts as checked when the tab goes away, not when it opens.
    MarkNotice(3);
    if (m_pInstance == this) m_pInstance = nullptr;
}

bool CTabRewardAttend::Initialize(Node* parent, unsigned long flags) {
    const bool built = CFrameLayer::Initialize(parent, flags);
    // The slots are prepared once, here. Later refreshes call only MakeAttendanceDayItem and reuse
    // them.
    for (int id : kDaySlot) PrepareSlot(Slot(id));
    for (int id : kSerialSlot) PrepareSlot(Slot(id));
    MakeAttendanceDayItem();
    return built;
}

CItemControl* CTabRewardAttend::Slot(int id) {
    return Control<CItemControl>(id);
}

void CTabRewardAttend::MakeAttendanceDayItem() {
    // Marks and animations are all turned off first, so the early returns below leave none from an
    // earlier state, and the loops after them only turn on what applies.
    for (int i = 0; i < kDays; ++i) {
        ShowControl(kDayTaken[i], false);
        Animate(this, kDayAni[i], false);
    }
    for (int n = 0; n < kSerials; ++n) {
        ShowControl(kSerialTaken[n], false);
        Animate(this, kSerialAni[n], false);
    }
    if (!CUser2D::GetActiveUser()) return;
    const CAttendanceMgr* attendance = CAttendanceMgr::GetInstance();
    const CPropAttendanceEvent* table = CPropAttendanceEvent::GetInstance();
    if (!attendance || !table) return;
    for (int i = 0; i < kDays; ++i) {
        // The table counts days from 1 and the arrays from 0, so index 0 asks for day 1.
        const PropAttendanceEvent* record = table->GetPropAttendanceEvent(attendance->GetMonth(), i + 1);
        CItemControl* slot = Slot(kDaySlot[i]);
        if (record) FillAttendance(slot, *record);
        // The reward count is both the number of days taken and the index of the next one. With a
        // count of 4, days 1 to 4 are tinted and marked, and day 5 plays its animation if the
        // reward flag is set. Days are thus filled in order.
        if (i < attendance->GetRewardCnt()) {
            ShowControl(kDayTaken[i], true);
            if (slot) slot->SetRGBColor(kTakenTint);
        } else if (record) {
            if (slot) slot->SetRGBColor(kPlainTint);
            Animate(this, kDayAni[i], i == attendance->GetRewardCnt() && attendance->IsRewardFlag());
        }
    }
    for (int n = 0; n < kSerials; ++n) {
        const PropAttendanceSerial* record = table->GetPropAttendanceSerial(n);
        if (!record) continue;
        CItemControl* slot = Slot(kSerialSlot[n]);
        FillAttendance(slot, *record);
        if (!attendance->GetSerialRewardFlag(n)) {
            if (slot) slot->SetRGBColor(kPlainTint);
            // Ready from the required day on: a reward for 7 days rests at 6 and plays at 7.
            // Several serial rewards can wait at once, unlike the days, where at most one does.
            Animate(this, kSerialAni[n], attendance->GetSerialDay() >= table->GetPropAttendanceSerialDay(n));
        } else {
            ShowControl(kSerialTaken[n], true);
            if (slot) slot->SetRGBColor(kTakenTint);
        }
    }
    SetControlText<CLabelControl>(kSerialDayLabel, Number(attendance->GetSerialDay()));
}

// The slots are redrawn from the manager's present state and the window's badges are checked
// again, if the window is open.
void CTabRewardAttend::UpdateStatus() {
    MakeAttendanceDayItem();
    if (CWndReward* window = CWndReward::GetInstance()) window->UpdateBadge();
}

bool CTabRewardAttend::OnControlEventHandler(CEvent* event) {
    if (!event) return true;
    const int id = event->GetControlId();
    const CAttendanceMgr* attendance = CAttendanceMgr::GetInstance();
    for (int i = 0; i < kDays; ++i) {
        if (kDaySlot[i] != id) continue;
        // The same condition that plays a day's animation, so only the waiting day claims. The
        // request names no day; other days open their tooltip.
        if (attendance && attendance->IsRewardFlag() && i == attendance->GetRewardCnt()) {
            CNetMsgReward::GetInstance()->SendAttendEventRewardReq();
            return true;
        }
        OpenTooltip(Slot(id), this);
        return true;
    }
    for (int n = 0; n < kSerials; ++n) {
        if (kSerialSlot[n] != id) continue;
        const CPropAttendanceEvent* table = CPropAttendanceEvent::GetInstance();
        const int required = table ? table->GetPropAttendanceSerialDay(n) : 0;
        // The request carries the required number of days, not the slot index n. For a slot that
        // asks for 7 days, 7 is sent.
        if (attendance && table && table->GetPropAttendanceSerial(n) && !attendance->GetSerialRewardFlag(n) &&
            attendance->GetSerialDay() >= required)
            CNetMsgReward::GetInstance()->SendAttendEventSerialReward(required);
        // Also reached right after a serial request is sent, unlike a day's claim;
        // OnAttendEventSerialRewardResult deletes the tooltip again.
        OpenTooltip(Slot(id), this);
        return true;
    }
    return true;
}

void CTabRewardAttend::OnAttendEventRewardResult(int result, int day) {
    // A result other than 1 shows nothing and plays no sound.
    if (result != 1) return;
    // The day counts from 1 and is used as an index below, so day 5 reads kDaySlot[4]. A day
    // outside the grid is logged and dropped, because it would read past the array.
    if (day < 1 || day > kDays) {
        CLogText::LogMobile(plat::core::kInfo, "attendance reward: day %d is not in the grid: nothing shown", day);
        return;
    }
    PlayClaimSound();
    ShowSlots({Slot(kDaySlot[day - 1])});
}

void CTabRewardAttend::OnAttendEventSerialRewardResult(int n) {
    // Here n is the slot index from 0, not the day count that the request carried.
    if (n < 0 || n >= kSerials) {
        CLogText::LogMobile(plat::core::kInfo,
                            "serial attendance reward: slot %d is not one of the five: nothing shown", n);
        return;
    }
    ShowSlots({Slot(kSerialSlot[n])});
    // Removes the tooltip that the claiming tap opened, so it does not stay beside the reward
    // popup.
    if (CRootLayer* root = CRootLayer::PeekInstance()) root->DeleteFrame("CWndItemTooltip");
}

// ---- access time --------------------------------------------------------------------------------------

CTabRewardTime::~CTabRewardTime() {
    // The repeating check captures this tab, so it is stopped before the tab goes away.
    stopAllActions();
    MarkNotice(4);
    if (m_pInstance == this) m_pInstance = nullptr;
}

bool CTabRewardTime::Initialize(Node* parent, unsigned long flags) {
    const bool built = CFrameLayer::Initialize(parent, flags);
    for (int id : kSlot) PrepareSlot(Control<CItemControl>(id));
    InitTimeReward();
    return built;
}

// Fills what stays the same while the tab is open: the rewards, their names and the minutes asked
// for. SetTimeReward then adds what changes: the marks, the animations and the running check.
void CTabRewardTime::InitTimeReward() {
    const CPropAccessTimeEvent* table = CPropAccessTimeEvent::GetInstance();
    const CUser2D* player = CUser2D::GetActiveUser();
    const int race = player ? player->GetRace() : 0;
    if (table) {
        const std::vector<PropAccessTimeEvent*>& records = table->GetPropData();
        // Bounded by both the controls and the table: with three records the last two sets stay as
        // the layout made them, and records past kSets are not shown.
        for (int i = 0; i < kSets && i < static_cast<int>(records.size()); ++i) {
            const PropAccessTimeEvent* record = records[static_cast<size_t>(i)];
            if (!record) continue;
            auto* slot = Control<CItemControl>(kSlot[i]);
            const int amount = record->GetItemNum(race);
            // Kind 0 is gold, 1 is cash, and any other value is read as an item whose id and
            // amount depend on the race.
            switch (record->rewardKind) {
            case 0:
                if (slot) slot->SetGold(amount);
                SetControlText<CLabelControl>(kName[i], Number(amount) + " " + LocalText("골드"));
                break;
            case 1:
                if (slot) slot->SetCash(amount);
                SetControlText<CLabelControl>(kName[i], Number(amount) + " " + LocalText("캐쉬"));
                break;
            default:
                if (slot) {
                    CItem item(record->GetItemId(race));
                    item.SetItemNum(amount);
                    slot->SetItem(&item, true, true, false, false, false);
                }
                SetControlText<CLabelControl>(kName[i], CItem(record->GetItemId(race)).GetName());
                break;
            }
            SetControlText<CLabelControl>(kMinutes[i], Number(record->minutes) + " " + LocalText("분"));
        }
    }
    SetTimeReward();
}

// Works out the state of each set and restarts the check. With sets at 10, 30 and 60 minutes, the
// first taken and 35 minutes played, the first is marked, the second plays its animation and
// m_nNext becomes 2.
void CTabRewardTime::SetTimeReward() {
    // The old repeating action has to go first, or each call would leave one more running. This
    // stops every action on the tab, not only the check.
    stopAllActions();
    // Stays -1 when no untaken set is still short of its minutes; CheckTime then only updates the
    // minutes label.
    m_nNext = -1;
    const CAttendanceMgr* attendance = CAttendanceMgr::GetInstance();
    const int minutes = attendance ? attendance->GetMinPlayTime() : 0;
    SetControlText<CLabelControl>(kMinutesPlayed, Number(minutes));
    const CPropAccessTimeEvent* table = CPropAccessTimeEvent::GetInstance();
    if (table && attendance) {
        const std::vector<PropAccessTimeEvent*>& records = table->GetPropData();
        for (int i = 0; i < kSets && i < static_cast<int>(records.size()); ++i) {
            const PropAccessTimeEvent* record = records[static_cast<size_t>(i)];
            if (!record) continue;
            if (!attendance->GetTimeRewardFlag(record->id)) {
                if (minutes < record->minutes) {
                    Animate(this, kAni[i], false);
                    // Keeps the first set in table order that is neither taken nor reached; later
                    // ones do not replace it.
                    if (m_nNext < 0) m_nNext = i;
                } else {
                    Animate(this, kAni[i], true);
                }
                ShowControl(kTaken[i], false);
            } else {
                Animate(this, kAni[i], false);
                ShowControl(kTaken[i], true);
            }
        }
    }
    // Runs once a second, even without a table, so the minutes label goes on following the play
    // time.
    runAction(plat::scene::RepeatForever::create(plat::scene::Sequence::create(
        plat::scene::DelayTime::create(1.0f), plat::scene::CallFunc::create([this] { CheckTime(); }), nullptr)));
}

void CTabRewardTime::CheckTime() {
    const CAttendanceMgr* attendance = CAttendanceMgr::GetInstance();
    const int minutes = attendance ? attendance->GetMinPlayTime() : 0;
    SetControlText<CLabelControl>(kMinutesPlayed, Number(minutes));
    const CPropAccessTimeEvent* table = CPropAccessTimeEvent::GetInstance();
    // The index was stored by an earlier call, so it is checked against the table's present size
    // before use.
    if (m_nNext < 0 || !table || m_nNext >= static_cast<int>(table->GetPropData().size())) return;
    const PropAccessTimeEvent* record = table->GetPropData()[static_cast<size_t>(m_nNext)];
    // The check runs inside the tab's own action: the new run starts after this call returns.
    if (record && minutes >= record->minutes) runAction(plat::scene::CallFunc::create([this] { SetTimeReward(); }));
}

bool CTabRewardTime::OnControlEventHandler(CEvent* event) {
    if (!event) return true;
    const CAttendanceMgr* attendance = CAttendanceMgr::GetInstance();
    const CPropAccessTimeEvent* table = CPropAccessTimeEvent::GetInstance();
    for (int i = 0; i < kSets; ++i) {
        if (kSlot[i] != event->GetControlId()) continue;
        const PropAccessTimeEvent* record = table && i < static_cast<int>(table->GetPropData().size())
                                                ? table->GetPropData()[static_cast<size_t>(i)]
                                                : nullptr;
        // Matches the test that plays the animation in SetTimeReward: not taken, and the minutes
        // reached. The play time is read afresh, so a tap can claim before the next check has
        // updated the picture.
        if (record && attendance && !attendance->GetTimeRewardFlag(record->id) &&
            attendance->GetMinPlayTime() >= record->minutes) {
            // The request names no set. The reply's indexes tell OnRewardResult which ones were
            // given.
            CNetMsgReward::GetInstance()->SendAccessTimeEventReward();
            return true;
        }
        OpenTooltip(Control<CItemControl>(kSlot[i]), this);
        return true;
    }
    return true;
}

void CTabRewardTime::OnRewardResult(const std::vector<int>& indexes) {
    std::vector<CItemControl*> slots;
    for (int index : indexes)
        if (index >= 0 && index < kSets) slots.push_back(Control<CItemControl>(kSlot[index]));
    // A reply that changed no reward shows no popup; the badges are checked again all the same.
    if (!slots.empty()) {
        PlayClaimSound();
        ShowSlots(slots);
    }
    if (CWndReward* window = CWndReward::GetInstance()) window->UpdateBadge();
}

// ---- level-up rewards ---------------------------------------------------------------------------------

CItemControl* CPanelRewardLevelup::GetRewardItemCrtl() {
    return Control<CItemControl>(kSlot);
}

void CPanelRewardLevelup::SetRewardInfo(const PropLevelReward& record) {
    // The row keeps the id rather than the record, and a tap searches the table for it again.
    m_nRecordId = record.id;
    CItemControl* slot = GetRewardItemCrtl();
    PrepareSlot(slot);
    const CUser2D* player = CUser2D::GetActiveUser();
    const int race = player ? player->GetRace() : 0;
    const int amount = record.GetItemNum(race);
    auto* count = Control<CLabelControl>(kCount);
    // The same kinds as in the access-time tab: 0 gold, 1 cash, anything else an item chosen by
    // race.
    switch (record.rewardKind) {
    case 0:
        if (slot) slot->SetGold(amount);
        SetControlText<CLabelControl>(kName, Number(amount) + " " + LocalText("골드"));
        SetControlText<CLabelControl>(kCount, Number(amount));
        // Only gold hides the count label; its text is set all the same.
        if (count) count->setVisible(false);
        break;
    case 1:
        if (slot) slot->SetCash(amount);
        SetControlText<CLabelControl>(kName, Number(amount) + " " + LocalText("캐쉬"));
        SetControlText<CLabelControl>(kCount, Number(amount));
        break;
    default: {
        CItem item(record.GetItemId(race));
        item.SetItemNum(amount);
        if (slot) {
            slot->SetItem(&item, true, true, false, false, false);
            // The slot's own number is hidden because the amount has its own label in the row.
            slot->SetItemNumLabelVisible(false);
        }
        SetControlText<CLabelControl>(kName, item.GetName());
        SetControlText<CLabelControl>(kCount, Number(amount));
        break;
    }
    }
    char level[32];
    std::snprintf(level, sizeof level, "LV.%d", record.requiredLevel);
    SetControlText<CLabelControl>(kLevel, level);
    const CUserAddInfo* info = CUserAddInfo::GetInstance();
    // A set flag means the reward has been taken, whatever the method's name suggests; the tap
    // handler and SetLevelUpReward read it the same way.
    const bool taken = info && info->IsAbleLevelRewardFlag(record.rewardFlag);
    const int playerLevel = player ? player->GetLevel() : 0;
    ShowControl(kTaken, taken);
    // Plays only for a reward that can be claimed now: for level 20 it rests at 19, plays from 20
    // on and stops once the reward is taken.
    Animate(this, kAni, !taken && playerLevel >= record.requiredLevel);
}

bool CPanelRewardLevelup::OnControlEventHandler(CEvent* event) {
    if (!event || event->GetControlId() != kSlot) return true;
    const CPropLevelReward* table = CPropLevelReward::GetInstance();
    const PropLevelReward* record = nullptr;
    // Without a table or a matching id the record stays null, and the tap falls through to the
    // tooltip.
    if (table)
        for (const PropLevelReward* row : table->GetPropData())
            if (row && row->id == m_nRecordId) record = row;
    const CUserAddInfo* info = CUserAddInfo::GetInstance();
    const CUser2D* player = CUser2D::GetActiveUser();
    if (record && info && player && !info->IsAbleLevelRewardFlag(record->rewardFlag) &&
        player->GetLevel() >= record->requiredLevel) {
        // The request carries no row or level. The reply lists the table rows that were given, and
        // these come back through CWndReward::OnRewardResult.
        if (CNetMsgUserAddInfo* messages = CNetMsgUserAddInfo::GetInstance()) messages->SendGetLevelReward();
        return true;
    }
    OpenTooltip(GetRewardItemCrtl(), this);
    return true;
}

CTabRewardLevelup::~CTabRewardLevelup() {
    MarkNotice(5);
    if (m_pInstance == this) m_pInstance = nullptr;
}

bool CTabRewardLevelup::Initialize(Node* parent, unsigned long flags) {
    const bool built = CFrameLayer::Initialize(parent, flags);
    SetLevelUpReward();
    return built;
}

// Takes the position in the level table, which SetLevelUpReward uses as the row's key. It gives
// null for a position that was skipped there.
CPanelRewardLevelup* CTabRewardLevelup::GetRow(int tableIndex) const {
    auto* list = Control<CListControl>(kList);
    auto* panel = list ? dynamic_cast<CPanelControl*>(list->FindItemAt(tableIndex)) : nullptr;
    return panel ? dynamic_cast<CPanelRewardLevelup*>(panel->GetFrameLayer()) : nullptr;
}

// Throws the rows away and builds them again from the table, so row pointers taken before this
// call must not be used after it.
void CTabRewardLevelup::SetLevelUpReward() {
    const CUser2D* player = CUser2D::GetActiveUser();
    SetControlText<CLabelControl>(kLevel, Number(player ? player->GetLevel() : 0));
    auto* list = Control<CListControl>(kList);
    if (!list) return;
    list->ClearList();
    m_nScrollTarget = -1;
    const CPropLevelReward* table = CPropLevelReward::GetInstance();
    const CUserAddInfo* info = CUserAddInfo::GetInstance();
    if (table) {
        const std::vector<PropLevelReward*>& records = table->GetPropData();
        for (int index = 0; index < static_cast<int>(records.size()); ++index) {
            const PropLevelReward* record = records[static_cast<size_t>(index)];
            if (!record) continue;
            auto* row = new (std::nothrow) CPanelRewardLevelup;
            // A row that could not be made or added is passed over and cannot become the scroll
            // target.
            if (!row || !list->AddPanelFrameEx(row, index, false)) continue;
            // The row can be looked up at once, since it was just added under this index.
            if (CPanelRewardLevelup* made = GetRow(index)) made->SetRewardInfo(*record);
            // Picks the first reward not taken, whether or not the player's level reaches it: with
            // rows 0 to 2 taken the target is 3. Without player info nothing counts as taken, so
            // the first row added is chosen. With all taken it stays -1.
            if (m_nScrollTarget < 0 && !(info && info->IsAbleLevelRewardFlag(record->rewardFlag)))
                m_nScrollTarget = index;
        }
    }
    // The list is laid out before the scroll position is set, because the target row needs its
    // final place.
    list->UpdateList();
    list->ChangeScrollPosition(m_nScrollTarget, false, false, true, false);
}

void CTabRewardLevelup::OnRewardResult(bool success, const std::vector<int>& indexes) {
    if (success) {
        std::vector<CItemControl*> slots;
        // The indexes are table positions, looked up among the rows that CWndReward has just
        // rebuilt. One without a row is left out of the popup.
        for (int index : indexes)
            if (CPanelRewardLevelup* row = GetRow(index)) slots.push_back(row->GetRewardItemCrtl());
        PlayClaimSound();
        ShowSlots(slots);
    }
    if (CGameNoticeMng* notices = CGameNoticeMng::PeekInstance()) notices->CheckGameNotice(5, false);
    // The badges are checked after a refusal too, not only after a success.
    if (CWndReward* window = CWndReward::GetInstance()) window->UpdateBadge();
}

// ---- Installed by the floor list.
void InstallWndReward() {
    INSTALL_FRAME_WINDOW(CWndReward, CWndReward::kFrameId);
    // The tabs and the level row are registered as classes, not under a frame id like the window;
    // CWndReward::Initialize asks for the tabs by these names.
    INSTALL_RTTI_CLASS(CTabRewardAttend);
    INSTALL_RTTI_CLASS(CTabRewardTime);
    INSTALL_RTTI_CLASS(CTabRewardLevelup);
    INSTALL_RTTI_CLASS(CPanelRewardLevelup);
}

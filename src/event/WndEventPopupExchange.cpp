/*
 * Builds the exchange page of an event and lets the player trade a material for a reward a chosen
 * number of times. SetInfo reads the shared CEventExchange data, writes the header and makes one
 * row per used slot. A row keeps only its slot number and chosen count; it looks the record up
 * again through Info(), which gives null until Make has set the slot. Each change of the count
 * goes through ShowCount and then UpdateCountInfo, and Exchange checks the choice once more before
 * it sends the request.
 */
#include "event/WndEventPopupExchange.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <new>
#include <string>

#include "controls/LabelControl.h"
#include "controls/ListControl.h"
#include "controls/PanelControl.h"
#include "controls/ScrollControl.h"
#include "data/LocalText.h"
#include "data/PropItem.h"
#include "data/Script.h"
#include "event/EventExchange.h"
#include "event/EventToast.h"
#include "event/NetMsgReward.h"
#include "item/Container.h"
#include "item/Item.h"
#include "itemuse/ItemControl.h"
#include "ui/ButtonControl.h"
#include "ui/ColorDefs.h"
#include "ui/EditControl.h"
#include "ui/Event.h"
#include "ui/FrameLayerFinder.h"
#include "ui/Label.h"
#include "world/User2D.h"

FRAME_INSTANCE_IMPLEMENT(CWndEventPopupExchangeTypePanel, CFrameLayer)
FRAME_INSTANCE_IMPLEMENT(CWndEventPopupExchangeType, CFrameLayer)

namespace {

const plat::core::Color3B kShort(255, 0, 0);
const plat::core::Color3B kEnough(255, 255, 255);

// Products are worked out in long long and pinned to the int range only for display: 999 times
// 3,000,000 is 2,997,000,000 and comes out as 2,147,483,647 instead of wrapping to a negative
// number.
int ClampToInt(long long n) {
    return static_cast<int>(std::clamp<long long>(n, INT_MIN, INT_MAX));
}

// "yyyy/mm/dd" of the stamp's low 32 bits in local time, then the hour and minute in `format`.
std::string Moment(long long stamp, const char* format) {
    // Going through uint32_t drops the high half and keeps the value non-negative, so a low half
    // with its top bit set does not become a time before 1970.
    const time_t at = static_cast<time_t>(static_cast<uint32_t>(stamp));
    struct tm local = {};
    localtime_r(&at, &local);
    // tm_year counts from 1900 and tm_mon from 0, while DateToString is given one yyyymmdd number:
    // 5 March 2024 arrives as 124, 2 and 5 and becomes 20240305.
    const int date = (local.tm_year + 1900) * 10000 + (local.tm_mon + 1) * 100 + local.tm_mday;
    return CScript::DateToString(date) + LocalText(format, local.tm_hour, local.tm_min);
}

} // namespace

// ---- a row --------------------------------------------------------------------------------------------

const CEventExchangeInfo* CWndEventPopupExchangeTypePanel::Info() const {
    // The slot is -1 until Make runs, so a row not yet filled gets null here and its callers fall
    // back or do nothing.
    const CEventExchange* exchange = CEventExchange::GetInstance();
    if (!exchange || m_nSlot < 0 || m_nSlot >= CEventExchange::kSlots) return nullptr;
    // The pointer leads into the singleton's own data. Use it within the call and do not store it.
    return &exchange->GetEventExchangeData().slots[m_nSlot];
}

// Without an active player or a container the count is 0, which the callers treat as holding no
// material.
int CWndEventPopupExchangeTypePanel::GetItemCount(int itemIndex) {
    CUser2D* player = CUser2D::GetActiveUser();
    CContainer* container = player ? player->GetContainer() : nullptr;
    return container ? container->SumInventoryItemNum(itemIndex) : 0;
}

// Takes the smaller of what the materials pay for and what the limit leaves. With 25 held and 10
// needed the materials give 2; with a limit of 5 and 4 done the limit leaves 1, so the answer is
// 1.
int CWndEventPopupExchangeTypePanel::GetCanItemExchangeMaxCount() const {
    const CEventExchangeInfo* info = Info();
    if (!info) return 1;
    // The test for a positive count also keeps the division from dividing by zero.
    long long most = info->nMaterialCount > 0 ? GetItemCount(info->nMaterialIndex) / info->nMaterialCount : kMostTyped;
    if (info->nLimit != 0) {
        const CEventExchange* exchange = CEventExchange::GetInstance();
        // The instance needs no null test here: Info() returned a record, and it does so only when
        // the instance exists.
        most = std::min<long long>(most, static_cast<long long>(info->nLimit) - exchange->GetExchangeCount(m_nSlot));
    }
    // Zero or less is raised to 1, so a count of 1 passes the comparison in Exchange even with no
    // material held.
    return most <= 0 ? 1 : ClampToInt(most);
}

void CWndEventPopupExchangeTypePanel::Make(const CEventExchangeInfo& info, int slot) {
    const bool limited = info.nLimit != 0;
    // A minimum level of 0 or 1 means no level condition; Exchange uses the same test.
    const bool level = info.byMinLevel > 1;
    const char* caption =
        limited ? (level ? (info.bAccountLimit ? "계정 단위 별 교환 가능 레벨" : "캐릭터 별 교환 가능 레벨")
                         : (info.bAccountLimit ? "계정 단위 별 교환 가능" : "캐릭터 별 교환 가능"))
                : (level ? "교환 가능 레벨" : "제한 없음");
    SetControlText<CLabelControl>(kLimitCaption, LocalText(caption));
    if (CLabelControl* label = Control<CLabelControl>(kLevel)) {
        label->setVisible(level);
        if (level) label->SetString(std::to_string(info.byMinLevel));
    }
    // Both are set before UpdateCountInfo at the end, which finds its record through m_nSlot. A
    // row made again starts from a count of 1.
    m_nSlot = slot;
    m_nCount = 1;

    const CUser2D* player = CUser2D::GetActiveUser();
    int index = 0, amount = 0;
    // The reward depends on the player's race; race 0 stands in when there is no active player.
    // UpdateCountInfo makes the same choice, so the item and the total agree.
    info.GetReward(player ? player->GetRace() : 0, index, amount);
    CItem reward(index);
    reward.SetItemNum(amount);
    if (auto* control = Control<CItemControl>(kReward)) control->SetItem(&reward, true, false, false, false, false);
    if (CLabelControl* name = Control<CLabelControl>(kRewardName)) {
        name->SetString(reward.GetName(true));
        if (const PropItem* prop = reward.GetProp()) name->SetColor(CColorDefs::GetTextColor(prop->grade));
    }
    const CEventExchange* exchange = CEventExchange::GetInstance();
    const int done = exchange ? exchange->GetExchangeCount(slot) : 0;
    // The two halves are formatted apart and joined: 2 done of 5 reads "( 2 / 5 )". Without a
    // limit the label is emptied.
    if (limited)
        SetControlText<CLabelControl>(kDone, LocalText("( %d /", done) + LocalText(" %d )", info.nLimit));
    else
        SetControlText<CLabelControl>(kDone, "");
    if (auto* control = Control<CItemControl>(kMaterial))
        control->SetItem(info.nMaterialIndex, 1, true, false, false, false, 0);

    // Only a limited exchange can be used up: with a limit of 3 and 3 done, the three buttons and
    // the edit box are disabled, but the row stays visible.
    const bool spent = limited && done >= info.nLimit;
    for (int id : {kExchange, kLess, kMore})
        if (auto* button = Control<CButtonControl>(id)) button->SetEnabled(!spent);
    if (auto* edit = Control<CEditControl>(kCount)) {
        edit->SetEditType(3, 3);
        if (CLabel* shown = edit->GetMirrorLabel()) shown->setHorizontalAlignment(plat::scene::TextHAlignment::RIGHT);
        if (edit->GetEditBox()) edit->GetEditBox()->setEnabled(!spent);
        // The handler captures this row as a raw pointer, so it must not run after the row is
        // gone. The edit is one of the row's own controls.
        edit->SetEventTarget([this](CEvent* event) { OnCountTyped(event); });
    }
    ShowCount();
    UpdateCountInfo();
}

void CWndEventPopupExchangeTypePanel::ShowCount() {
    if (auto* edit = Control<CEditControl>(kCount)) edit->SetString(std::to_string(m_nCount));
}

// Refreshes the figures that depend on the count. With a count of 3, a reward of 2 and 10 material
// each, and 25 held, the total is 6 and the material reads "( 25 / 30 )" in red.
void CWndEventPopupExchangeTypePanel::UpdateCountInfo() {
    const CEventExchangeInfo* info = Info();
    if (!info) return;
    const CUser2D* player = CUser2D::GetActiveUser();
    int index = 0, amount = 0;
    info->GetReward(player ? player->GetRace() : 0, index, amount);
    SetControlText<CLabelControl>(kRewardTotal, std::to_string(ClampToInt(static_cast<long long>(m_nCount) * amount)));
    const int held = GetItemCount(info->nMaterialIndex);
    // Widened before multiplying, and the colour test below uses this full value, not the clamped
    // one that is shown.
    const long long needed = static_cast<long long>(info->nMaterialCount) * m_nCount;
    if (CLabelControl* label = Control<CLabelControl>(kMaterialCount)) {
        label->SetString(LocalText("( %d / %d )", held, ClampToInt(needed)));
        label->SetColor(held < needed ? kShort : kEnough);
    }
}

void CWndEventPopupExchangeTypePanel::OnCountTyped(CEvent* event) {
    // Only event value 3 is acted on; the others leave the count as it is.
    if (!event || event->GetEventValue() != 3) return;
    auto* edit = Control<CEditControl>(kCount);
    if (!edit) return;
    // At most three digits can be typed; anything else reads as 0.
    const std::string typed = edit->GetString();
    const long long n = typed.empty() || typed.size() > 3 ? 0 : std::strtoll(typed.c_str(), nullptr, 10);
    // The typed number is pulled into range and written back to the box: 50 typed when 2 are
    // possible becomes 2.
    m_nCount = static_cast<int>(std::clamp<long long>(n, 0, GetCanItemExchangeMaxCount()));
    ShowCount();
    UpdateCountInfo();
}

// The checks run in order and the first that fails shows its toast and ends the call: the event
// key, the count, then the level. Nothing is changed locally; the inventory and the done count are
// left to the answer.
void CWndEventPopupExchangeTypePanel::Exchange() {
    const CEventExchange* exchange = CEventExchange::GetInstance();
    const CEventExchangeInfo* info = Info();
    if (!exchange || !info) return;
    const uint32_t id = exchange->GetEventExchangeData().dwEventId;
    if (!exchange->IsEventkey(id)) return ShowEventToast("이벤트 정보 오류 입니다.");
    // The maximum is worked out again here because the inventory may have changed since the count
    // was chosen.
    if (GetCanItemExchangeMaxCount() < m_nCount) return ShowEventToast("교환 재료 아이템이 부족합니다.");
    const CUser2D* player = CUser2D::GetActiveUser();
    if (info->byMinLevel > 1 && (!player || player->GetLevel() < info->byMinLevel))
        return ShowEventToast("이용가능한 레벨이 아닙니다.");
    CNetMsgReward::GetInstance()->SendEventExchangeItem(static_cast<int>(id), m_nSlot, m_nCount);
}

bool CWndEventPopupExchangeTypePanel::OnControlEventHandler(CEvent* event) {
    static const TapRow<CWndEventPopupExchangeTypePanel> kTaps[] = {
        {kLess, &CWndEventPopupExchangeTypePanel::OnButton_Less},
        {kMore, &CWndEventPopupExchangeTypePanel::OnButton_More},
        {kExchange, &CWndEventPopupExchangeTypePanel::Exchange},
    };
    // Looks the tapped control up in the table above and calls its method; the handler reports
    // true whether or not a row matched.
    DispatchTap(this, event, kTaps);
    return true;
}

void CWndEventPopupExchangeTypePanel::OnButton_Less() {
    m_nCount = std::max(1, m_nCount - 1);
    ShowCount();
    UpdateCountInfo();
}

void CWndEventPopupExchangeTypePanel::OnButton_More() {
    // The maximum is taken anew on each tap, so the count can also fall: at 5, with material left
    // for only 2, a tap gives 2.
    m_nCount = std::min(m_nCount + 1, GetCanItemExchangeMaxCount());
    ShowCount();
    UpdateCountInfo();
}

// ---- the page -----------------------------------------------------------------------------------------

CWndEventPopupExchangeType::~CWndEventPopupExchangeType() {
    // The pointer is cleared only if it still names this page, so destroying an older page does
    // not unregister a newer one.
    if (m_pInstance == this) m_pInstance = nullptr;
}

void CWndEventPopupExchangeType::SetInfo() {
    const CEventExchange* exchange = CEventExchange::GetInstance();
    auto* list = Control<CListControl>(kList);
    if (!exchange || !list) return;
    const CEventExchangeData& data = exchange->GetEventExchangeData();
    // The offset has to be read before ClearList and MakeScroll below replace the content. On the
    // first build there may be no scroll, and then none is restored.
    const bool scrolled = list->GetScroll() != nullptr;
    const plat::core::Vec2 offset = scrolled ? list->GetScroll()->GetContentOffset() : plat::core::Vec2();
    SetControlText<CLabelControl>(kName, data.strName);
    SetControlText<CLabelControl>(kPeriod,
                                  Moment(data.tStart, "/%02d시%02d분 ~ ") + Moment(data.tEnd, "/%02d시%02d분"));
    list->ClearList();
    list->MakeScroll();
    for (int slot = 0; slot < CEventExchange::kSlots; ++slot) {
        // Material index 0 marks an unused slot. Rows are keyed by slot, not by position: with
        // slots 0 and 2 in use, the second row is found as 2.
        if (data.slots[slot].nMaterialIndex == 0) continue;
        // A failed allocation gives null and costs only this row; the others are still built.
        auto* row = new (std::nothrow) CWndEventPopupExchangeTypePanel;
        CPanelControl* panel = row ? list->AddPanelFrameEx(row, slot, true) : nullptr;
        if (auto* made = panel ? dynamic_cast<CWndEventPopupExchangeTypePanel*>(panel->GetFrameLayer()) : nullptr)
            made->Make(data.slots[slot], slot);
    }
    list->SetHeightInterval(kGap);
    // The rows are laid out before the offset goes back, because the offset refers to the finished
    // content.
    list->UpdateList();
    // The player keeps the scroll position across the answers' rebuilds.
    if (scrolled && list->GetScroll()) list->GetScroll()->SetContentOffset(offset);
}

// Takes the slot number used as the key in SetInfo and returns null when that slot has no row.
CWndEventPopupExchangeTypePanel* CWndEventPopupExchangeType::GetRow(int slot) const {
    auto* list = Control<CListControl>(kList);
    auto* panel = list ? dynamic_cast<CPanelControl*>(list->FindItemAt(slot)) : nullptr;
    return panel ? dynamic_cast<CWndEventPopupExchangeTypePanel*>(panel->GetFrameLayer()) : nullptr;
}

// ---- Installed by the floor list.
void InstallWndEventPopupExchange() {
    INSTALL_FRAME_WINDOW(CWndEventPopupExchangeTypePanel, CWndEventPopupExchangeTypePanel::kFrameId);
    INSTALL_FRAME_WINDOW(CWndEventPopupExchangeType, CWndEventPopupExchangeType::kFrameId);
}

/*
 * Takes a number from on-screen keys and hands it on according to the shop type. Digits collect in
 * a string that EnterDigit caps and rewrites after each key; Enter checks the minimum and
 * ActByShopType then opens the trade window, sends a "key" event or just closes. An item is
 * remembered by id and looked up again whenever it is needed, so a changed inventory is noticed.
 * Closing is in two steps: Destoy marks the pad and gives up the instance, and the deletion
 * follows later, with the m_bClosing tests turning away calls in between.
 */
#include "system/WndNumPad.h"

#include <algorithm>
#include <cstdint>

#include "controls/LabelControl.h"
#include "core/StringUtil.h"
#include "data/LocalText.h"
#include "data/PropItem.h"
#include "item/Container.h"
#include "item/Item.h"
#include "pvp/WndBattleField.h"
#include "shell/SceneHooks.h"
#include "system/WndNoticeSystem.h"
#include "ui/Event.h"
#include "ui/WndAlert.h"
#include "world/Mover2D.h"

FRAME_INSTANCE_IMPLEMENT(CWndNumPad, CFrameLayer)

namespace {

// The digits of the number: no sign, at most what an int holds.
int64_t DigitsValue(const std::string& digits) {
    // Clamped after each digit, so the product never outgrows 64 bits: "99999999999" gives
    // 2147483647. Other characters are skipped and an empty string gives 0.
    int64_t value = 0;
    for (char c : digits) {
        if (c < '0' || c > '9') continue;
        value = std::min<int64_t>(value * 10 + (c - '0'), INT32_MAX);
    }
    return value;
}

} // namespace

bool CWndNumPad::Initialize(plat::scene::Node* parent, unsigned long id) {
    const bool built = CFrameLayer::Initialize(parent, id);
    // The flag may have been set before the key existed, so it is applied again here.
    if (plat::scene::Node* max = GetNodeAt(kKeyMax)) max->setVisible(m_bUsingMax);
    ShowNumber();
    return built;
}

void CWndNumPad::OnButtonClick(plat::core::Ref*, int controlId) {
    static const TapRow<CWndNumPad> kTaps[] = {
        {kKeyZero, &CWndNumPad::OnBnClickedNpadZero},
        {kKeyBack, &CWndNumPad::OnBnClickedNpadBack},
        {kKeyEnter, &CWndNumPad::OnBnClickedNpadEnter},
        {kKeyMax, &CWndNumPad::OnBnClickedNpadMax},
    };
    if (m_bClosing) return;
    // The keys 1 to 9 are a run of ids.
    if (controlId >= kKeyOne && controlId <= kKeyNine) {
        // The offset from kKeyOne picks the character: kKeyOne + 4 enters "5".
        EnterDigit(std::string(1, static_cast<char>('1' + controlId - kKeyOne)));
        return;
    }
    DispatchTap(this, controlId, kTaps);
}

void CWndNumPad::SetUsingMax(bool on) {
    m_bUsingMax = on;
    if (plat::scene::Node* max = GetNodeAt(kKeyMax)) max->setVisible(on);
}

int CWndNumPad::GetNumber() const {
    return static_cast<int>(DigitsValue(m_strNumber));
}

void CWndNumPad::EnterDigit(const std::string& digits) {
    if (m_bClosing) return;
    // The first digit replaces the number shown instead of extending it; later digits are
    // appended.
    if (!m_bEntering) {
        m_strNumber.clear();
        m_bEntering = true;
    }
    int64_t value = DigitsValue(m_strNumber + digits);
    // Caps below 0 count as 0: the pad never shows a negative number.
    const int64_t maximum = std::max(0, m_nMaxNumber);
    const int64_t limit = std::max(0, m_nMaxLimit);
    // With both flags on the smaller cap wins; without the Max key neither cap counts and
    // kPlainCap applies.
    if (m_bUsingMax && m_bUsingMaxLimit)
        value = std::min(value, std::min(maximum, limit));
    else if (m_bUsingMax)
        value = std::min(value, maximum);
    else
        value = std::min<int64_t>(value, kPlainCap);
    if (m_nDealingKind == 1 || m_nDealingKind == 3) {
        const CItem* item = BoundItem();
        // A bound item that can no longer be found counts as 0, which brings the number down to 0.
        const int64_t count = item ? std::max(0, item->GetItemNum()) : 0;
        value = std::min(value, count);
        // Kept as the game has it: with the Max key in use anything above 98 becomes the whole count.
        if (m_bUsingMax && value > 98) value = count;
    }
    // Rebuilt from the value, so the string matches the capped number and loses leading zeros: "0"
    // then 5 gives "5".
    m_strNumber = std::to_string(value);
    ShowNumber();
}

void CWndNumPad::ShowNumber() {
    if (auto* label = Control<CLabelControl>(kLabelNumber))
        label->SetString(NumberToComma(static_cast<unsigned long long>(GetNumber())));
}

void CWndNumPad::OnBnClickedNpadBack() {
    if (m_bClosing || !m_bEntering) return;
    // Removing the last digit falls back to 1 and ends the entry, so the next digit replaces that
    // 1. From "12" it leaves "1" still in entry, and a 3 then makes 13.
    if (m_strNumber.size() <= 1) {
        m_strNumber = "1";
        m_bEntering = false;
    } else {
        m_strNumber.pop_back();
    }
    ShowNumber();
}

void CWndNumPad::OnBnClickedNpadMax() {
    if (m_bClosing) return;
    // Emptied first because EnterDigit appends; the maximum then passes through the same caps as
    // typed digits, including the item count.
    m_strNumber.clear();
    m_bEntering = true;
    const int maximum = m_bUsingMaxLimit ? std::min(m_nMaxNumber, m_nMaxLimit) : m_nMaxNumber;
    EnterDigit(std::to_string(std::max(0, maximum)));
}

// Unlike the Max key it does not look at m_nMaxLimit itself; EnterDigit still applies that limit
// when both flags are on.
void CWndNumPad::SetMax() {
    if (m_bClosing) return;
    m_strNumber.clear();
    m_bEntering = true;
    EnterDigit(std::to_string(std::max(0, m_nMaxNumber)));
}

void CWndNumPad::OnBnClickedNpadEnter() {
    if (m_bClosing) return;
    // The minimum is tested only here, since a number being typed may pass through smaller values.
    // The alert leaves the pad open with its number.
    if (m_nMinNumber > 0 && GetNumber() < m_nMinNumber) {
        CWndAlert::OpenWindow(LocalText("%d 이상 입력하셔야 합니다.", m_nMinNumber), 1, nullptr);
        return;
    }
    ActByShopType();
}

// Also called directly by SetDealingData when there is no amount to ask for; that way the minimum
// is not tested and the number already in the pad is used.
void CWndNumPad::ActByShopType() {
    switch (m_nShopType) {
    case 0:
        if (m_bItemBound) Destoy();
        break;
    case 1: Destoy(); break;
    case 2: {
        const int number = GetNumber();
        if (auto* trade =
                dynamic_cast<CWndBattleFieldShopTrade*>(OPEN_UIFRAME("CWndBattleFieldShopTrade", 0, true, true)))
            trade->SetItem(m_nBattleFieldKind, m_nDealingValue, m_nBattleFieldValue, number);
        Destoy();
        break;
    }
    case 3:
    case 4: {
        // The event carries this pad, which outlives the dispatch because Destoy delays the
        // deletion. A listener that closes the pad itself turns the call below into a no-op.
        CEvent event(GetNumber(), this, 2);
        DispatchEvent("key", &event);
        Destoy();
        break;
    }
    default: break;
    }
}

CItem* CWndNumPad::BoundItem() const {
    // Null without a bound item, a player or a container, so callers must test the result.
    if (!m_bItemBound) return nullptr;
    CMover2D* player = CMover2D::GetActMover();
    CContainer* container = player ? player->GetContainer() : nullptr;
    return container ? container->GetItem(m_dwItemId) : nullptr;
}

void CWndNumPad::Bind(CItem* item, int kind) {
    m_bItemBound = item != nullptr;
    m_dwItemId = item ? item->GetId() : 0;
    m_nDealingKind = kind;
}

void CWndNumPad::SetDealingData(CItem* item, int kind) {
    if (m_bClosing) return;
    Bind(item, kind);
    const PropItem* record = item ? item->GetProp() : nullptr;
    if (!record) {
        Destoy();
        return;
    }
    // A single item leaves no amount to choose, so the action runs at once and the keys are never
    // needed.
    if (record->stackMax == 1 || item->GetItemNum() == 1) {
        ActByShopType();
        return;
    }
    SetUsingMax(true);
}

void CWndNumPad::SetDealingData(CItem* item, const std::string& name, int kind) {
    if (m_bClosing) return;
    Bind(item, kind);
    m_strItemName = name;
    const PropItem* record = item ? item->GetProp() : nullptr;
    if (!record) {
        Destoy();
        return;
    }
    // Kind 2 acts at once whatever the count; the single-item shortcut holds for kind 1 only, so
    // other kinds wait for Enter.
    if ((kind == 1 && (record->stackMax == 1 || item->GetItemNum() == 1)) || kind == 2) {
        ActByShopType();
        return;
    }
    SetUsingMax(true);
}

void CWndNumPad::SetGuildDealingData(int value, int guildValue) {
    m_nDealingValue = value;
    m_nGuildValue = guildValue;
    // Kind 0 keeps EnterDigit from capping the number by an item count.
    m_nDealingKind = 0;
}

void CWndNumPad::SetBattleFieldDealingData(int kind, int value, int value3) {
    m_nBattleFieldKind = kind;
    m_nDealingValue = value;
    m_nBattleFieldValue = value3;
    m_nDealingKind = 0;
}

void CWndNumPad::UpdateStatus() {
    if (m_bClosing) return;
    CItem* item = BoundItem();
    // The pad stays open only while the stored id still leads to an item with a record.
    if (item && item->GetProp()) return;
    CWndNoticeSystem::OpenWindow(LocalText("해당 아이템이 변경되었습니다."), plat::core::Color3B(255, 255, 128), 6,
                                 plat::core::Color3B(0, 0, 0), true, 3.0f, false);
    Destoy();
}

void CWndNumPad::Destoy() {
    if (m_bClosing) return;
    // Set first, so a second call returns here and the deletion is scheduled once.
    m_bClosing = true;
    m_bItemBound = false;
    m_dwItemId = 0;
    // Openers test GetInstance after each call: the pad leaves it now and is released next frame, never
    // inside the press or the call that is running.
    if (m_pInstance == this) ClearInstance();
    scheduleOnce([this](float) { Delete(); }, 0, "CWndNumPad::Close");
}

// ---- Installed by the floor list.
void InstallWndNumPad() {
    // The item messages make an open pad re-check its item.
    GetSceneHooks().updateNumPad = [] {
        // Looks the pad up on each message; with none open, or one already closing, nothing
        // happens.
        if (CWndNumPad* pad = CWndNumPad::GetInstance()) pad->UpdateStatus();
    };
    INSTALL_FRAME_WINDOW(CWndNumPad, 1457);
}

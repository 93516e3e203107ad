/*
 * Small helpers that fill a window's controls by id and answer questions about the auction's
 * currency and times. They keep no state of their own, and the fillers do nothing when the control
 * is missing or of another type.
 */
#include "shop/AuctionRows.h"

#include <cstdio>

#include "controls/LabelControl.h"
#include "core/ServerClock.h"
#include "data/PropItem.h"
#include "item/Item.h"
#include "itemuse/ItemControl.h"
#include "maps/ValueControls.h"
#include "ui/ButtonControl.h"
#include "ui/FrameLayer.h"
#include "ui/Label.h"
#include "ui/WndAlert.h"
#include "world/UserAddInfo.h"

namespace auctionrows {

void SetLabel(CFrameLayer* window, int id, const std::string& text) {
    plat::scene::Node* node = window->Control<plat::scene::Node>(id);
    // Fetched as a plain node because the id may name a label or a button; a null node fails both
    // casts and is skipped.
    if (auto* label = dynamic_cast<CLabelControl*>(node))
        label->SetString(text);
    else if (auto* button = dynamic_cast<CButtonControl*>(node))
        if (CLabel* caption = button->GetLabel()) caption->setString(text);
}

void ShowAmount(CFrameLayer* window, int id, unsigned long long amount) {
    if (auto* control = window->Control<CGoldControl>(id)) control->SetGold(amount);
}

void ShowItem(CFrameLayer* window, int id, CItem* item, int tooltipKind, bool hideCount) {
    auto* slot = window->Control<CItemControl>(id);
    if (!slot || !item) return;
    slot->SetItem(item, true, true, false, false, false);
    if (tooltipKind >= 0) slot->SetTooltipType(tooltipKind);
    if (hideCount) slot->SetItemNumLabelVisible(false);
}

// A null item, or one without a record, counts as not stacking.
bool Stacks(CItem* item) {
    const PropItem* prop = item ? item->GetProp() : nullptr;
    return prop && prop->stackMax > 1;
}

void ShowCount(CFrameLayer* window, int id, CItem* item) {
    auto* label = window->Control<CLabelControl>(id);
    if (!label || !item) return;
    if (!Stacks(item)) label->setVisible(false);
    // Room for the longest int, "-2147483648", with its terminator.
    char text[16];
    std::snprintf(text, sizeof(text), "%d", item->GetItemNum());
    label->SetString(text);
}

void CloseAlertKeyed(const std::string& key) {
    CWndAlert* box = CWndAlert::GetInstance();
    // The box open by now may belong to another question, hence the key test.
    if (box && box->IsSameKey(key)) box->Delete();
}

bool AuctionInGold() {
    CUserAddInfo* info = CUserAddInfo::GetInstance();
    // Without user info the answer is false, the same as for rubies.
    return info && info->GetAuctionSellPriceType() != 0;
}

int RemainingSeconds(unsigned long long endTime) {
    const double now = client_t();
    const unsigned long long nowSeconds = now > 0 ? static_cast<unsigned long long>(now) : 0;
    // The unsigned difference of a time already past would show a huge time.
    if (endTime <= nowSeconds) return 0;
    // A float holds whole seconds exactly up to 16777216, about 194 days; longer times are
    // rounded.
    const float left = static_cast<float>(endTime - nowSeconds);
    // 2147483520 is the largest float below 2^31, and casting a larger one to int is undefined. An
    // end 3000000000 seconds away therefore gives 2147483520.
    return left >= 2147483520.0f ? 2147483520 : static_cast<int>(left);
}

} // namespace auctionrows

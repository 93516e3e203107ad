#pragma once
#include <string>

class CFrameLayer;
class CItem;

// What the auction's pages and rows share: labels, amounts and item slots by control id
// (a missing control is skipped; a button's text is its caption), and the auction currency.
namespace auctionrows {

void SetLabel(CFrameLayer* window, int id, const std::string& text);
// The amount in a gold or cash control, grouped in thousands.
void ShowAmount(CFrameLayer* window, int id, unsigned long long amount);
// The item in slot `id`; a tooltip kind of -1 leaves the slot's own; the slot's count label hidden
// with `hideCount`.
void ShowItem(CFrameLayer* window, int id, CItem* item, int tooltipKind, bool hideCount);
// The record allows a stack of more than one.
bool Stacks(CItem* item);
// The count as "%d" in label `id`, hidden for an item that does not stack.
void ShowCount(CFrameLayer* window, int id, CItem* item);
// Closes the open message box when it still carries the key.
void CloseAlertKeyed(const std::string& key);
// The auction trades in gold (any currency but 0, rubies).
bool AuctionInGold();
// The seconds from the client clock to the end time; 0 for a time already past.
int RemainingSeconds(unsigned long long endTime);

} // namespace auctionrows

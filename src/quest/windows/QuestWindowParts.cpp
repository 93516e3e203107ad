/*
 * Turns quest data into what a layout can show: a picture key, a short reward list, and amounts
 * and items written into controls found by id. The functions keep no state and look up the player
 * and the item table afresh on each call. The list RewardItems returns has the form FillSlots
 * takes.
 */
#include "quest/windows/QuestWindowParts.h"

#include <algorithm>

#include "core/StringUtil.h"
#include "data/PropItem.h"
#include "data/PropQuest.h"
#include "item/use/ItemControl.h"
#include "ui/FrameLayer.h"
#include "ui/controls/LabelControl.h"
#include "world/User2D.h"

namespace questwindows {

std::string PortraitKey(const std::string& key) {
    if (!key.empty()) return key;
    CUser2D* player = CUser2D::GetActiveUser();
    if (!player) return "_male";
    const char* word = "";
    switch (player->GetClass()) {
    case 1: word = "assault"; break;
    case 2: word = "chaser"; break;
    case 6: word = "bloodwalker"; break;
    case 7: word = "darkeye"; break;
    default: break;
    }
    // Class 6 with a non-zero sex gives "bloodwalker_female"; class 3 has no word and gives just
    // "_male" or "_female".
    return std::string(word) + (player->GetSex() != 0 ? "_female" : "_male");
}

std::vector<OBJNUM> RewardItems(const PROPQUEST& record) {
    std::vector<OBJNUM> items;
    CPropItem* table = CPropItem::GetInstance();
    CUser2D* player = CUser2D::GetActiveUser();
    const int job = player ? player->GetClass() : 0;
    std::vector<int> slots{0};
    // Slot 0 is the common list, so job 0 must not be added again, and the upper bound keeps the
    // index inside the record's arrays.
    if (job > 0 && job < kQuestClassCount) slots.push_back(job);
    for (int slot : slots) {
        const int count = std::min<int>(record.abyRewardCounts[slot], 4);
        for (int i = 0; i < count; ++i) {
            const OBJNUM& entry = record.aRewardItems[slot][i];
            // An entry skipped here takes no place: with three common items, one of them unknown,
            // two places remain for the class list.
            if (!table || !table->GetPropItem(entry.wIndex)) continue;
            items.push_back(entry);
            if (items.size() == 4) return items;
        }
    }
    return items;
}

void SetAmount(CFrameLayer* window, int id, long long amount) {
    auto* label = window ? dynamic_cast<CLabelControl*>(window->GetNodeAt(static_cast<unsigned>(id))) : nullptr;
    // A negative amount shows as 0, because the cast to unsigned would turn -1 into a huge number.
    if (label) label->SetString(NumberToComma(static_cast<unsigned long long>(amount < 0 ? 0 : amount)));
}

std::vector<plat::scene::Node*> FillSlots(CFrameLayer* window, const std::vector<int>& ids,
                                          const std::vector<OBJNUM>& items) {
    std::vector<plat::scene::Node*> shown;
    for (size_t i = 0; i < ids.size(); ++i) {
        plat::scene::Node* node = window->GetNodeAt(static_cast<unsigned>(ids[i]));
        if (!node) continue;
        // Hiding comes first, so a slot left over from an earlier fill disappears: three ids with
        // two items leave the third hidden.
        node->setVisible(false);
        auto* slot = dynamic_cast<CItemControl*>(node);
        if (!slot || i >= items.size()) continue;
        slot->SetItem(items[i].wIndex, items[i].wCount, true, true, false, false, 0);
        slot->setVisible(true);
        shown.push_back(slot);
    }
    return shown;
}

} // namespace questwindows

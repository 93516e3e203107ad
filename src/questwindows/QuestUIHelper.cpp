/*
 * Builds the quest windows' display strings and reward list from a quest record, afresh on each
 * call. The hunt, gather and meet builders format their lines through one helper that enforces the
 * byte limit, and the two target-text methods join those results with the record's own note.
 * Gather and reward lists are walked in the order of the class slots, so common entries come
 * before class ones. Tables and the active user are fetched at the time of use and checked for
 * null, so a missing one gives shorter or default output.
 */
#include "questwindows/QuestUIHelper.h"

#include <algorithm>

#include "core/PrefixPath.h"
#include "core/ResourcePath.h"
#include "data/LocalText.h"
#include "data/PropCtrl.h"
#include "data/PropItem.h"
#include "data/PropMover.h"
#include "data/PropQuest.h"
#include "item/Container.h"
#include "world/User2D.h"

namespace {

// "a b(n)" or "a : b", cut to the line limit at a whole UTF-8 character.
std::string Line(const std::string& first, const char* between, const std::string& second, const int* count) {
    std::string line = first + between + second;
    if (count) line += "(" + std::to_string(*count) + ")";
    // The count is already appended here, so an overlong name loses its count first. line[cut] is
    // the first byte to drop: if it is a continuation byte, the cut would split a character, so it
    // moves back to that character's lead byte. A three-byte character at bytes 254-256 gives cut
    // 255, then 254, and is dropped whole.
    if (line.size() > static_cast<size_t>(CQuestUIHelper::kMaxLineBytes)) {
        size_t cut = static_cast<size_t>(CQuestUIHelper::kMaxLineBytes);
        while (cut > 0 && (static_cast<unsigned char>(line[cut]) & 0xC0) == 0x80) --cut;
        line.resize(cut);
    }
    return line;
}

// Slot 0, then the player's class slot when it is one of the classes.
std::vector<int> ClassSlots() {
    std::vector<int> slots{0};
    CUser2D* player = CUser2D::GetActiveUser();
    const int job = player ? player->GetClass() : 0;
    // The bounds keep the slot a valid index into the per-class arrays, and leaving out 0 keeps
    // the common slot from being read twice.
    if (job > 0 && job < kQuestClassCount) slots.push_back(job);
    return slots;
}

// Null means either no table or an unknown index; callers treat both alike.
PropItem* Item(int index) {
    CPropItem* table = CPropItem::GetInstance();
    return table ? table->GetPropItem(index) : nullptr;
}

// Clamps the record's count so that loops never index past aEntry.
int Entries(const OBJPACK& pack) {
    return std::min<int>(pack.wCount, OBJPACK::kCapacity);
}

} // namespace

std::string CQuestUIHelper::GetKillNPCText(const PROPQUEST* quest) {
    std::string text;
    if (!quest) return text;
    const std::string hunt = LocalText("사냥");
    for (int i = 0; i < Entries(quest->packKillTargets); ++i) {
        const OBJNUM& target = quest->packKillTargets.aEntry[i];
        std::string name;
        if (quest->bTargetsAreObjects) {
            CPropCtrl* table = CPropCtrl::GetInstance();
            const PropCtrl* prop = table ? table->GetPropCtrl(target.wIndex) : nullptr;
            if (prop) name = prop->name;
        } else {
            CPropMover* table = CPropMover::GetInstance();
            const PropMover* prop = table ? table->GetPropMover(target.wIndex) : nullptr;
            if (prop) name = prop->name;
        }
        const int required = target.wCount;
        // An unknown target still gets its line, with an empty name before the hunt word.
        text += Line(name, " ", hunt, &required);
    }
    return text;
}

std::string CQuestUIHelper::GetGatherItemText(const PROPQUEST* quest) {
    std::string text;
    if (!quest) return text;
    const std::string gather = LocalText("수집");
    CUser2D* player = CUser2D::GetActiveUser();
    for (int slot : ClassSlots()) {
        const OBJPACK& pack = quest->aGatherItems[slot];
        for (int i = 0; i < Entries(pack); ++i) {
            const OBJNUM& entry = pack.aEntry[i];
            const PropItem* item = Item(entry.wIndex);
            // Leaves only this slot's list; the class slot is still read after the common one.
            if (!item) break;
            const int held = player ? player->GetContainer()->SumItemNum(entry.wIndex, true, false, false) : 0;
            // Holding 12 of a required 10 shows 10.
            const int shown = std::min<int>(held, entry.wCount);
            text += Line(item->name, " ", gather, &shown);
        }
    }
    return text;
}

std::string CQuestUIHelper::GetMeetText(const PROPQUEST* quest) {
    std::string text;
    if (!quest) return text;
    if (quest->IsEmptyEndCondition(false)) {
        const char* key = quest->strBeginNpc == quest->strEndNpc ? "대화 대상" : "만남 대상";
        return Line(LocalText(key), " : ", quest->strEndTargetName, nullptr);
    }
    if (!quest->HasFlag(QUESTFLAG_DELIVER_ITEMS)) return text;
    const std::string deliver = LocalText("전달 아이템");
    // Walks every class's list, not just the player's slots.
    for (const OBJPACK& pack : quest->aGatherItems) {
        for (int i = 0; i < Entries(pack); ++i) {
            if (const PropItem* item = Item(pack.aEntry[i].wIndex)) text += Line(deliver, " : ", item->name, nullptr);
        }
    }
    return text;
}

std::string CQuestUIHelper::GetTargetText(const PROPQUEST* quest) {
    if (!quest) return std::string();
    return GetKillNPCText(quest) + GetGatherItemText(quest) + GetMeetText(quest) + quest->strTargetText;
}

std::string CQuestUIHelper::GetTargetTextSplit(const PROPQUEST* quest) {
    std::string text;
    if (!quest) return text;
    for (const std::string& piece : {GetKillNPCText(quest), GetGatherItemText(quest), GetMeetText(quest)}) {
        // Skipping empty pieces avoids blank lines: hunt and meet texts without a gather text give
        // two breaks, not three.
        if (piece.empty()) continue;
        text += piece;
        text += "\n";
    }
    return text + quest->strTargetText;
}

void CQuestUIHelper::GetGatherRewardItem(const PROPQUEST* quest, std::vector<OBJNUM>& out) {
    if (!quest) return;
    // Counts this call's additions only, so entries already in the caller's vector don't use up
    // the limit.
    int appended = 0;
    for (int slot : ClassSlots()) {
        const int count = std::min<int>(quest->abyRewardCounts[slot], kMaxRewardItems);
        for (int i = 0; i < count; ++i) {
            const OBJNUM& entry = quest->aRewardItems[slot][i];
            // Unknown items use no place: three common rewards with one unknown leave room for two
            // class rewards.
            if (!Item(entry.wIndex)) continue;
            out.push_back(entry);
            if (++appended == kMaxRewardItems) return;
        }
    }
}

std::string CQuestUIHelper::GetPortraitName(const std::string& name) {
    if (!name.empty()) return name;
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
    // Class 2 with a nonzero sex gives "chaser_female"; an unlisted class gives just the suffix.
    return std::string(word) + (player->GetSex() != 0 ? "_female" : "_male");
}

std::string CQuestUIHelper::MakePortraitFileName(const std::string& folder, std::string name) {
    return MakePathWithDir(PrefixPath::gui, folder + "/" + GetPortraitName(name));
}

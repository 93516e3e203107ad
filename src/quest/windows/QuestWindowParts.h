#pragma once
#include <string>
#include <vector>

#include "data/QuestDialogue.h"

class CFrameLayer;
struct PROPQUEST;
namespace plat::scene {
class Node;
}

// What the quest windows share: the speaker's picture key, the reward items of a quest record, and
// filling the layout's amount labels and item slots.
namespace questwindows {

// The key itself, or for an empty key the player's own: the class word ("assault", "chaser",
// "bloodwalker", "darkeye"; none for another class) and "_female" or "_male".
std::string PortraitKey(const std::string& key);
// The record's reward items, the common list first, then the player's class list, at most four; items
// the item table does not hold are left out.
std::vector<OBJNUM> RewardItems(const PROPQUEST& record);
// The label control of that id shows the amount grouped in thousands; no such label: nothing.
void SetAmount(CFrameLayer* window, int id, long long amount);
// The item slots of those ids show the items in order and are shown; the others are hidden. Answers
// the slots shown.
std::vector<plat::scene::Node*> FillSlots(CFrameLayer* window, const std::vector<int>& ids,
                                          const std::vector<OBJNUM>& items);

} // namespace questwindows

#pragma once
#include <string>
#include <vector>

#include "data/QuestDialogue.h"

class CFrameLayer;
namespace plat::scene {
class Node;
}

// What the quest windows share: filling the layout's amount labels and item slots (the texts and items
// of a quest record come from CQuestUIHelper).
namespace questwindows {

// The label (or text box) of that id shows the text; no such control: nothing.
void SetText(CFrameLayer* window, int id, const std::string& text);
// The caption of the button of that id; no such button: nothing.
void SetCaption(CFrameLayer* window, int id, const std::string& text);
// The label control of that id shows the amount grouped in thousands; no such label: nothing.
void SetAmount(CFrameLayer* window, int id, long long amount);
// The item slots of those ids show the items in order and are shown; the others are hidden. Answers
// the slots shown.
std::vector<plat::scene::Node*> FillSlots(CFrameLayer* window, const std::vector<int>& ids,
                                          const std::vector<OBJNUM>& items);

} // namespace questwindows

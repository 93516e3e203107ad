#pragma once
#include <string>
#include <vector>

#include "data/QuestDialogue.h"

struct PROPQUEST;

// The texts and lists every quest window shows about a quest record: what the player has to do (hunt,
// gather, meet or deliver), which items the quest gives and where an NPC portrait is. No state of its
// own: it reads the record, the item, object and monster tables, the active user's class, sex and bag,
// and the client texts.
//
// Each line of the hunt, gather, meet and deliver texts holds at most 255 bytes (a longer one is cut at
// a whole character); the lines carry no separator of their own. The class-dependent lists are read for
// slot 0 (every class) and then for the active user's class slot, once each; a class outside 1-8 or no
// active user reads slot 0 only. A null record gives empty texts and no items.
class CQuestUIHelper {
public:
    static constexpr int kMaxLineBytes = 255;
    static constexpr int kMaxRewardItems = 4;

    // "<name> <사냥>(<required>)" per hunt target, from the object table when the targets are field
    // objects, else from the monster table.
    static std::string GetKillNPCText(const PROPQUEST* quest);
    // "<name> <수집>(<shown>)" per gather item, showing what the bag holds up to the required count; an
    // item the item table does not hold ends its list.
    static std::string GetGatherItemText(const PROPQUEST* quest);
    // Without an end condition: "<만남 대상|대화 대상> : <completion target>" (talk when the begin and
    // end NPC are the same); else for a deliver quest "<전달 아이템> : <name>" per item of all nine
    // gather lists, unknown items skipped; else empty.
    static std::string GetMeetText(const PROPQUEST* quest);
    // Hunt, gather and meet texts and the target note, back to back.
    static std::string GetTargetText(const PROPQUEST* quest);
    // The same pieces, a line break after each of the first three that added anything.
    static std::string GetTargetTextSplit(const PROPQUEST* quest);
    // Appends the reward items the item table holds, the common ones first, at most four in all.
    static void GetGatherRewardItem(const PROPQUEST* quest, std::vector<OBJNUM>& out);
    // The portrait name itself, or for an empty one the player's own: the class word ("assault",
    // "chaser", "bloodwalker", "darkeye"; none for another class) and "_female" or "_male".
    static std::string GetPortraitName(const std::string& name);
    // The resource path of the interface image "<folder>/<name>", an empty name being the player's own
    // portrait (GetPortraitName); a name the resource paths refuse gives an empty path.
    static std::string MakePortraitFileName(const std::string& folder, std::string name);
};

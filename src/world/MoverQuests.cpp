// The quest marks over the movers and the quest-target outlines of the zone's controls and movers,
// from the player's quests through the quest floor's answers.
#include <algorithm>
#include <cctype>
#include <string>

#include "data/PropLocalQuest.h"
#include "data/PropQuest.h"
#include "features/PropRaceMission.h"
#include "world/Ctrl2D.h"
#include "world/Mover2D.h"
#include "world/PlayerQuests.h"
#include "world/PlayerStanding.h"

namespace {

// The loop bound is the smaller of wCount and OBJPACK::kCapacity, so a record with an oversized
// count is read no further than kCapacity entries.
bool KillListNames(const PROPQUEST& record, int index) {
    const int count = std::min<int>(record.packKillTargets.wCount, OBJPACK::kCapacity);
    for (int i = 0; i < count; ++i)
        if (record.packKillTargets.aEntry[i].wIndex == index) return true;
    return false;
}

// A monster that drops one of the quest's gather items for the class.
bool GatherSourceNames(const PROPQUEST& record, int playerClass, int index) {
    // The class picks the row in both aGatherItems and anGatherSources, so a class outside 0 to
    // kQuestClassCount - 1 must leave here and names nothing.
    if (playerClass < 0 || playerClass >= kQuestClassCount) return false;
    // The count comes from the gather items while the loop reads the sources: source i belongs to
    // item i. A source of 0 or less is an empty slot and matches no index.
    const int count = std::min<int>(record.aGatherItems[playerClass].wCount, OBJPACK::kCapacity);
    for (int i = 0; i < count; ++i)
        if (record.anGatherSources[playerClass][i] > 0 && record.anGatherSources[playerClass][i] == index) return true;
    return false;
}

std::string Lowered(std::string text) {
    // The lambda takes unsigned char because std::tolower is undefined for negative values, which
    // a plain char can give for bytes above 127.
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

} // namespace

// Counts only quests whose targets are objects. CMover2D::UpdateQuestTarget takes the kill lists
// of the others, so an index shared by a control and a monster does not outline both.
void CCtrl2D::UpdateQuestTarget() {
    const int index = GetPrimaryIndex();
    CPropQuest* table = CPropQuest::GetInstance();
    bool named = false;
    for (const QuestId& id : PlayerQuests().GetActivityQuests()) {
        const PROPQUEST* record = table ? table->GetQuest(id) : nullptr;
        if (record && record->bTargetsAreObjects && KillListNames(*record, index)) {
            named = true;
            break;
        }
    }
    // Set on a miss too, which clears the outline once the quest has left the activity list.
    SetQuestTarget(named);
}

void CMover2D::UpdateQuestTarget() {
    const int index = GetPrimaryIndex();
    CMover2D* player = GetActiveMover();
    // Without an active mover, class and race fall to 0: only gather row 0 is searched and the
    // race missions are skipped.
    const int playerClass = player ? player->GetClass() : 0;
    const int race = player ? player->GetRace() : 0;
    IPlayerQuests& quests = PlayerQuests();
    const auto named = [&] {
        CPropQuest* table = CPropQuest::GetInstance();
        for (const QuestId& id : quests.GetActivityQuests()) {
            const PROPQUEST* record = table ? table->GetQuest(id) : nullptr;
            if (!record) continue;
            if (!record->bTargetsAreObjects && KillListNames(*record, index)) return true;
            // Row 0 is searched for every class besides the player's own row, so class 3 looks in
            // rows 0 and 3. Gather sources count whatever bTargetsAreObjects says.
            if (GatherSourceNames(*record, 0, index) || GatherSourceNames(*record, playerClass, index)) return true;
        }
        if (const CPropLocalQuest* local = CPropLocalQuest::GetInstance())
            for (int id : quests.GetProgressLocalQuests())
                if (const PropLocalQuest* record = local->GetLocalQuest(id); record && record->nTarget == index)
                    return true;
        // The race test keeps huntMonsters[race] to entries 1 and 2. An entry of 0 names no
        // monster, so a mover with index 0 is not matched by it.
        if (const CPropRaceMission* missions = CPropRaceMission::GetInstance(); missions && race >= 1 && race <= 2)
            for (int slot : quests.GetActiveRaceMissions())
                if (const PropRaceMission* record = missions->GetRaceMission(slot);
                    record && record->huntMonsters[race] != 0 && static_cast<int>(record->huntMonsters[race]) == index)
                    return true;
        return false;
    };
    SetQuestTarget(named());
}

void CMover2D::UpdateQuestMark() {
    if (m_vQuestIds.empty()) return;
    m_nQuestMark = 0;
    int complete = 0, begin = 0, progress = 0;
    IPlayerQuests& quests = PlayerQuests();
    // The key is lowered once and compared exactly, so a record's NPC name matches only when it is
    // in lower case itself.
    const std::string key = Lowered(m_strCharacterKey);
    bool lastDaily = false; // the table category of the last entry looked up is daily
    for (const QuestId& id : m_vQuestIds) {
        // What the record says is taken before the quest floor is asked: the table may read a category
        // meanwhile, and no record pointer is kept across that.
        CPropQuest* table = CPropQuest::GetInstance();
        const PROPQUESTCATEGORY* category = table ? table->GetQuestCategory(id.GetCategory()) : nullptr;
        lastDaily = category && category->nKind == QUEST_KIND_DAILY;
        const PROPQUEST* record = category ? category->GetPropQuest(id.GetIndex()) : nullptr;
        if (!record) continue;
        const bool guild = category->nKind == QUEST_KIND_GUILD;
        // An empty end NPC lets the quest end at any mover that lists it; the begin NPC has to
        // match the key.
        const bool endsHere = record->strEndNpc.empty() || record->strEndNpc == key;
        const bool beginsHere = record->strBeginNpc == key;
        if (guild && !PlayerStanding().IsGuild()) continue;
        // A held quest counts only where it ends, as complete or, for a mover that is no servant,
        // in progress. Guild quests not yet held never count as ones to begin.
        if (CQuest* held = quests.FindQuest(id)) {
            if (!endsHere) continue;
            if (quests.IsSucceed(*held) || quests.IsEmptyEndCondition(*held, true))
                ++complete;
            else if (!IsServant())
                ++progress;
        } else if (!guild && beginsHere && !quests.IsQuestDone(id) &&
                   quests.IsBeginCondition(GetActiveMover(), id, true)) {
            ++begin;
        }
    }
    // One mark stands for all the quests: complete beats begin, begin beats progress. GetMoverIcon
    // takes one off, so marks 4 and 5 draw icons 3 and 4.
    if (complete > 0)
        m_nQuestMark = lastDaily ? 5 : 4;
    else if (begin > 0)
        m_nQuestMark = lastDaily ? 2 : 1;
    else if (progress > 0)
        m_nQuestMark = 6;
}

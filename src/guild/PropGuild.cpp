/*
 * Reads the guild table from one stream and answers lookups on it. Load empties the old data, then
 * takes the fields strictly in stream order. It puts the creation settings, donation settings,
 * levels and skill list into CGuildManager, and the attendance steps, rights words, skills and
 * missions into this table. The manager's skill list holds pointers into m_skills, so both must be
 * filled and emptied together. The lookups work on whatever the last Load left.
 */
#include "guild/PropGuild.h"

#include "core/Ar.h"
#include "core/LogText.h"
#include "data/ProjectTables.h"
#include "guild/GuildManager.h"

IMPLEMENT_PROP_INSTANCE(CPropGuild)

namespace {
constexpr const char* kName = "propguild";
// Marks a language column without its own contribution. It is not 0, so a language can set a
// contribution of 0.
constexpr int kNoContribution = -9999;
} // namespace

void CPropGuild::Clear() {
    m_nMissionMax = 0;
    m_nGuildWarDay = 0;
    m_attend.Clear();
    for (Rights& rights : m_aRights) rights.Clear();
    m_skills.Clear();
    m_missions.Clear();
    // The list holds bare pointers into m_skills, which would dangle after the clear above. The
    // manager may be null here, as the destructor runs this too.
    if (CGuildManager* guild = CGuildManager::GetInstance()) guild->m_vecGuildSkill.clear();
}

void CPropGuild::Load(CAr& ar) {
    Clear();
    CGuildManager* guild = CGuildManager::GetInstance();
    guild->SetGuildCreateLevel(ar.GetInt());
    guild->SetGuildCreateCost(ar.GetInt());
    for (int& setting : guild->m_anDonation) setting = ar.GetInt();
    m_nMissionMax = ar.GetInt();

    const int language = ConfiguredLanguage();
    guild->m_vecGuildLevel.clear();
    // Smallest size of a level record: two ints (8), twelve language ints (48), three ints (12)
    // and twelve strings at one byte each (12).
    const unsigned levels = ReadCount(ar, 8 + 48 + 12 + 12, kName);
    for (unsigned i = 0; i < levels; ++i) {
        PropGuildLevel level;
        level.level = ar.GetInt();
        level.contribution = ar.GetInt();
        const auto perLanguage = ReadColumns<int>(ar, [](CAr& a) { return a.GetInt(); });
        const int local = ColumnOf(perLanguage, kNoContribution);
        // With 500 as the general value, a language column of 300 gives 300, while -9999 leaves
        // 500. Language 0 keeps 500 either way.
        if (language != 0 && local != kNoContribution) level.contribution = local;
        level.memberLimit = ar.GetInt();
        level.value1 = ar.GetInt();
        level.value2 = ar.GetInt();
        level.description = ReadLangText(ar);
        guild->m_vecGuildLevel.push_back(std::move(level));
    }

    // One step takes 16 bytes: 2 + 4 + 2 + 4 + 4.
    const unsigned steps = BoundedCount(ar, ar.GetByte(), 16, kName);
    ReadByPosition(ar, m_attend, steps, steps, kName, [](CAr& in, PropGuildAttend& step) {
        step.attendees = in.GetWord();
        step.value1 = in.GetInt();
        step.value2 = in.GetWord();
        step.value3 = static_cast<unsigned>(in.GetDWord());
        step.value4 = static_cast<unsigned>(in.GetDWord());
    });

    m_nGuildWarDay = ar.GetWord();
    const auto warDays = ReadColumns<int>(ar, [](CAr& a) { return a.GetWord(); });
    const int localDays = ColumnOf(warDays, 0);
    if (language != 0 && localDays != 0) m_nGuildWarDay = localDays;

    const unsigned positions = ar.GetByte();
    for (unsigned p = 0; p < positions; ++p) {
        // The word is read even for a position past the tenth, or the skill count after it would
        // be read from the wrong place.
        const unsigned long word = ar.GetDWord();
        if (p < kPositions) m_aRights[p].SetData(word);
    }
    if (positions > kPositions)
        CLogText::LogMobile(plat::core::kWarn, "table %s: %u position rights, only %d positions exist", kName,
                            positions, kPositions);

    const unsigned skills = ReadCount(ar, 28, kName);
    m_skills.Reset(0, skills, kName);
    PropGuildSkill* best = nullptr;
    int highest = 0;
    for (unsigned i = 0; i < skills; ++i) {
        PropGuildSkill* skill = m_skills.Element(i);
        PropGuildSkill scratch;
        if (!skill) skill = &scratch; // no memory: read in step, keep nothing
        skill->recordNumber = ar.GetInt();
        skill->skillId = ar.GetInt();
        skill->level = ar.GetInt();
        skill->requiredGuildLevel = ar.GetInt();
        skill->contribution = ar.GetInt();
        skill->seals = ar.GetInt();
        skill->buffItem = ar.GetInt();
        // The scratch record dies at the end of this pass, so neither the manager's list nor best
        // may point to it.
        if (skill == &scratch) continue;
        guild->m_vecGuildSkill.push_back(skill);
        // Records of one skill follow each other; the first record of the highest level is the top.
        if (best && best->skillId != skill->skillId) {
            best->topLevel = true;
            highest = 0;
        }
        // For levels 1, 2, 3 of one skill followed by level 1 of another, best reaches level 3, is
        // flagged when the skill id changes, and the count restarts from 0.
        if (skill->level > highest) {
            best = skill;
            highest = skill->level;
        }
    }
    // No later record closes the last skill, so it is flagged here. An empty table leaves best
    // null.
    if (best) best->topLevel = true;

    const TableHead missions = ReadHead(ar, 4 + 36 + 1 + 24 + 24, kName);
    ReadIdIndex(
        ar, m_missions, missions, kName,
        [](CAr& in, PropGuildMission& mission) {
            mission.missionId = in.GetInt();
            for (int& value : mission.values) value = in.GetInt();
            mission.gold = in.GetInt();
            mission.guildExp = in.GetInt();
            mission.guildPoints = in.GetInt();
            mission.flag = in.GetBool();
            for (int r = 0; r < 3; ++r) {
                mission.rewardItems[r] = in.GetInt();
                mission.rewardCounts[r] = in.GetInt();
            }
            mission.name = ReadLangText(in);
            mission.description = ReadLangText(in);
        },
        [](const PropGuildMission& mission) { return mission.missionId; });
}

const PropGuildLevel* CPropGuild::GetPropGuild(int level) const {
    CGuildManager* guild = CGuildManager::GetInstance();
    return FindFirst(guild->m_vecGuildLevel, [level](const PropGuildLevel& row) { return row.level == level; });
}

// Relies on the steps being in ascending order of attendees. With steps at 5, 10 and 20, 12
// attendees give the step of 10, and 3 give null.
PropGuildAttend* CPropGuild::GetPropGuildAttend(int attendees) const {
    PropGuildAttend* found = nullptr;
    for (PropGuildAttend* step : m_attend.Index()) {
        if (!step) continue;
        if (step->attendees > attendees) break;
        found = step;
    }
    return found;
}

bool CPropGuild::IsUseContent(int position, int right) const {
    if (position < 0 || position >= kPositions) return false;
    return m_aRights[position].GetAt(right);
}

CPropGuild::Rights CPropGuild::GetAuth(int position) const {
    if (position < 0 || position >= kPositions) return Rights();
    return m_aRights[position];
}

// ---- Installed by the floor list.
void InstallPropGuild() {
    AddProjectTable<CPropGuild>("configure/propguild.dat");
}

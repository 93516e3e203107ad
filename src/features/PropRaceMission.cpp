/*
 * Fills the race mission table from its binary file and files each row under its own id, so that a
 * mission can be fetched by id. Load empties the block, reads the head, then hands ReadIdIndex one
 * lambda that decodes a row and another that names its slot. The reads share one stream, so their
 * order is the file layout.
 */
#include "features/PropRaceMission.h"

#include "core/Ar.h"
#include "data/ProjectTables.h"

IMPLEMENT_PROP_INSTANCE(CPropRaceMission)

void CPropRaceMission::Load(CAr& ar) {
    Clear();
    // The sum is the smallest row, 86 bytes: the fixed fields plus one byte for each string, where
    // each of the two language texts counts as 12 strings.
    const TableHead head = ReadHead16(ar, 6 + 2 + 4 + 10 + 8 + 8 + 20 + 4 + 24, "propracemission");
    ReadIdIndex(
        ar, m_records, head, "propracemission",
        [](CAr& in, PropRaceMission& m) {
            m.id = in.GetWord();
            m.zoneId = static_cast<unsigned>(in.GetDWord());
            m.raceTexts[1] = CPropLanguage::ReadString(in);
            m.raceTexts[2] = CPropLanguage::ReadString(in);
            m.tierGroup = in.GetByte();
            m.tierStep = in.GetByte();
            m.kind = in.GetByte();
            m.huntOnArrival = in.GetBool();
            m.collectItems[1] = static_cast<unsigned>(in.GetDWord());
            m.collectItems[2] = static_cast<unsigned>(in.GetDWord());
            m.collectCount = in.GetWord();
            m.huntMonsters[1] = static_cast<unsigned>(in.GetDWord());
            m.huntMonsters[2] = static_cast<unsigned>(in.GetDWord());
            m.huntCount = in.GetWord();
            m.defeatCount = in.GetWord();
            m.words[0] = in.GetWord();
            m.words[1] = in.GetWord();
            for (unsigned* value : {&m.tierPoints, &m.tierExp, &m.gold, &m.rewardItem, &m.rewardCount})
                *value = static_cast<unsigned>(in.GetDWord());
            m.expFactor = in.GetFloat();
            m.name = ReadLangText(in);
            m.description = ReadLangText(in);
        },
        [](const PropRaceMission& m) { return m.id; });
}

// ---- Installed by the floor list.
void InstallPropRaceMission() {
    AddProjectTable<CPropRaceMission>("configure/propracemission.dat");
}

/*
 * Fills three maps, for events, support rewards and campaigns, from one stream and resolves a
 * campaign id to its name. Load empties the maps, then reads the lists back to back, so a list has
 * to be consumed exactly, field by field, before the head of the next one can be read.
 */
#include "features/PropEventPopUp.h"

#include "core/Ar.h"
#include "data/ProjectTables.h"

IMPLEMENT_PROP_INSTANCE(CPropEventPopUp)

namespace {
constexpr const char* kName = "propeventpopup";
} // namespace

void CPropEventPopUp::Load(CAr& ar) {
    Clear();
    // Least bytes of a record: 8 for id and category, 2 for two empty strings, 20 for five ints,
    // 24 for two texts of twelve empty strings, 54 in all.
    TableHead head = ReadHead(ar, 8 + 2 + 20 + 24, kName);
    for (unsigned i = 0; i < head.count; ++i) {
        PropEventPopUp e;
        e.id = ar.GetInt();
        e.category = ar.GetInt();
        e.picture = CPropLanguage::ReadString(ar);
        e.icon = CPropLanguage::ReadString(ar);
        e.value1 = ar.GetInt();
        e.highlight = ar.GetInt() != 0;
        e.value2 = ar.GetInt();
        e.value3 = ar.GetInt();
        e.summaryPage = ar.GetInt();
        e.title = ReadLangText(ar);
        e.categoryName = ReadLangText(ar);
        // Copied out first, so the call takes its key from a separate int and not from the object
        // it moves.
        const int key = e.id;
        m_mapEvent.insert_or_assign(key, std::move(e));
    }
    head = ReadHead(ar, 14, kName);
    for (unsigned i = 0; i < head.count; ++i) {
        PropEventSupport s;
        s.id = ar.GetWord();
        s.flag = ar.GetWord() != 0;
        s.requiredLevel = ar.GetWord();
        s.requiredTierGroup = ar.GetWord();
        s.requiredTierLevel = ar.GetWord();
        s.itemId = ar.GetWord();
        s.itemCount = ar.GetWord();
        const int key = s.id;
        m_mapSupport.insert_or_assign(key, s);
    }
    // Two words make 4 bytes, and a name of twelve empty strings makes 12.
    head = ReadHead(ar, 4 + 12, kName);
    for (unsigned i = 0; i < head.count; ++i) {
        PropEventCampaign c;
        c.value1 = ar.GetWord();
        c.campaignId = ar.GetWord();
        c.name = ReadLangText(ar);
        const int key = c.campaignId;
        m_mapCampaign.insert_or_assign(key, std::move(c));
    }
}

std::string CPropEventPopUp::GetCampaignName(int id) const {
    const PropEventCampaign* campaign = GetCampaignProp(id);
    // An unknown id gives an empty string, which a caller can't tell from a campaign whose name is
    // empty.
    return campaign ? campaign->name : std::string();
}

// ---- Installed by the floor list.
void InstallPropEventPopUp() {
    AddProjectTable<CPropEventPopUp>("configure/propeventpopup.dat");
}

#pragma once
#include <map>
#include <string>

#include "data/PropBase.h"
#include "data/TableRows.h"

// One event entry of the event popup.
struct PropEventPopUp {
    int id = 0;
    int category = 0;
    std::string picture, icon; // "event/" + name + ".png"
    int value1 = 0;
    bool highlight = false;
    int value2 = 0, value3 = 0;
    int summaryPage = 0;
    std::string title, categoryName;
    bool operator==(const PropEventPopUp&) const = default;
};

// One support reward: for a level or a tier.
struct PropEventSupport {
    int id = 0;
    bool flag = false;
    int requiredLevel = 0; // 0 or less: no level condition
    int requiredTierGroup = 0;
    int requiredTierLevel = 0; // 0 or less: no tier condition
    int itemId = 0, itemCount = 0;
    bool operator==(const PropEventSupport&) const = default;
};

struct PropEventCampaign {
    int value1 = 0;
    std::string name;
    int campaignId = 0;
    bool operator==(const PropEventCampaign&) const = default;
};

// configure/propeventpopup.dat, three lists, each u32 size word (not used) | u32 count:
//   {i32 id | i32 category | string picture | string icon | i32 | i32 highlight (not 0: true) | i32 |
//    i32 | i32 summary page | title, category name (12 strings each)}
//   {7 x u16: id, flag (not 0: true), level, tier group, tier level, item, count}
//   {u16 value | u16 campaign id | name (12 strings)}
// A later record of a key replaces the earlier.
class CPropEventPopUp : public CPropBase {
    DECLARE_PROP_INSTANCE(CPropEventPopUp)
public:
    using CPropBase::Load;
    void Load(CAr& ar) override;
    void Clear() override {
        m_mapEvent.clear();
        m_mapSupport.clear();
        m_mapCampaign.clear();
    }
    int GetRecordCount() const override { return static_cast<int>(m_mapEvent.size()); }

    const PropEventPopUp* GetInfo(int id) const { return Find(m_mapEvent, id); }
    const PropEventSupport* GetSupportProp(int id) const { return Find(m_mapSupport, id); }
    const std::map<int, PropEventSupport>& GetSupportMap() const { return m_mapSupport; }
    const std::map<int, PropEventPopUp>& GetEventMap() const { return m_mapEvent; }
    const PropEventCampaign* GetCampaignProp(int id) const { return Find(m_mapCampaign, id); }
    std::string GetCampaignName(int id) const;

private:
    CPropEventPopUp() = default;
    template <class R> static const R* Find(const std::map<int, R>& map, int key) {
        auto found = map.find(key);
        return found == map.end() ? nullptr : &found->second;
    }

    // Each record lives in its map node: one allocation a record, at an address that holds until the
    // next load.
    std::map<int, PropEventPopUp> m_mapEvent;
    std::map<int, PropEventSupport> m_mapSupport;
    std::map<int, PropEventCampaign> m_mapCampaign;
};
DECLARE_PROP_GLOBAL(CPropEventPopUp)

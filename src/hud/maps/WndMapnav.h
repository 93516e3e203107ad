#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/Geometry.h"
#include "net/messages/NetGameRecords.h"
#include "ui/FrameLayer.h"

// A party member's marker (the zone information carries none).
struct MapPartyInfo {
    std::string strName;
    float fX = 0;
    float fZ = 0;
};

// The detail map page of the map window: what it last was given to show.
class CTabMapnavDetailmap {
public:
    CTabMapnavDetailmap();
    ~CTabMapnavDetailmap();
    // The open detail page, or null.
    static CTabMapnavDetailmap* GetInstance() { return m_pInstance; }

    void SetLocalMapInfo(std::string zoneName, std::map<int, MapBaseCtrlInfo> records,
                         std::vector<MonsterPostion> monsters, std::map<std::string, MapPartyInfo> party,
                         MapQuestInfo quest, int zone);

    std::string m_strZoneName;
    std::map<int, MapBaseCtrlInfo> m_mapRecords;
    std::vector<MonsterPostion> m_vecMonsters;
    std::map<std::string, MapPartyInfo> m_mapParty;
    MapQuestInfo m_quest;
    int m_nZone = 0;

private:
    static CTabMapnavDetailmap* m_pInstance;
};

// The map window. So far what the zone information answer needs: the zone shown, its records, whether a
// detail map was asked for, the tab group and the selected tab (the two detail tabs, 1012 and 1077, open
// the detail page).
class CWndMapnav : public CFrameLayer {
    FRAME_INSTANCE_DECLARE(CWndMapnav)
public:
    static constexpr int kTabDetail = 1012;
    static constexpr int kTabStandaloneDetail = 1077;

    ~CWndMapnav() override;
    int GetFrameId() const override;

    void SetGroupTab(int zone) { m_nGroupTabZone = zone; }
    virtual void SelectTab(int control);
    void UpdateGoldCash() {}

    int GetSelectedTab() const { return m_nSelectedTab; }
    int GetGroupTabZone() const { return m_nGroupTabZone; }

    int m_nShownZone = 0;
    std::map<int, MapBaseCtrlInfo> m_mapRecords;
    bool m_bWaitDetailMap = false;

private:
    int m_nSelectedTab = 0;
    int m_nGroupTabZone = 0;
    std::unique_ptr<CTabMapnavDetailmap> m_pDetail;
};

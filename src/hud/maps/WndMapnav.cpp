/*
 * Keeps the map window's selected tab and creates or destroys the detail page to match, with a
 * static pointer through which other code finds the open page.
 */
#include "hud/maps/WndMapnav.h"

// The layout tables' frame id of the window.
FRAME_WINDOW_IMPLEMENT(CWndMapnav, 1123)

CTabMapnavDetailmap* CTabMapnavDetailmap::m_pInstance = nullptr;

CTabMapnavDetailmap::CTabMapnavDetailmap() {
    m_pInstance = this;
}

CTabMapnavDetailmap::~CTabMapnavDetailmap() {
    // A page that is no longer the registered one leaves the pointer alone.
    if (m_pInstance == this) m_pInstance = nullptr;
}

void CTabMapnavDetailmap::SetLocalMapInfo(std::string zoneName, std::map<int, MapBaseCtrlInfo> records,
                                          std::vector<MonsterPostion> monsters,
                                          std::map<std::string, MapPartyInfo> party, MapQuestInfo quest,
                                          int zone) {
    m_strZoneName = std::move(zoneName);
    m_mapRecords = std::move(records);
    m_vecMonsters = std::move(monsters);
    m_mapParty = std::move(party);
    m_quest = quest;
    m_nZone = zone;
}

CWndMapnav::~CWndMapnav() = default;

void CWndMapnav::SelectTab(int control) {
    m_nSelectedTab = control;
    if (control == kTabDetail || control == kTabStandaloneDetail) {
        // Moving between the two detail tabs keeps the page and its data; another tab destroys
        // both.
        if (!m_pDetail) m_pDetail = std::make_unique<CTabMapnavDetailmap>();
    } else {
        m_pDetail.reset();
    }
}

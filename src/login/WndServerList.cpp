#include "login/WndServerList.h"

#include <new>

#include "core/StringUtil.h"
#include "ui/FrameLayerFinder.h"

FRAME_INSTANCE_IMPLEMENT(CWndAllServerList, CFrameLayer)
static const CFrameLayerFinder s_frameFinderAll(1474, "CWndAllServerList");

int CWndAllServerList::GetFrameId() const {
    return 1474;
}

void CWndAllServerList::PushPingResult(int serverIndex, int milliseconds) {
    m_mapPingText[serverIndex] = StringFormat("(%d ms)", milliseconds);
}

FRAME_INSTANCE_IMPLEMENT(CWndServerSelect, CFrameLayer)
static const CFrameLayerFinder s_frameFinderSelect(1473, "CWndServerSelect");

int CWndServerSelect::GetFrameId() const {
    return 1473;
}

void CWndServerSelect::AddServerList(int groupId, int load, int serverIndex, const std::string& name,
                                     int byteValue, bool newFlag, int bracketNumber, bool flagA, bool flagB,
                                     bool recommended, bool lastConnected, const std::string& keyText) {
    SERVER_LIST_INFO server;
    server.m_nGroupId = groupId;
    server.m_nLoad = load;
    server.m_nServerIndex = serverIndex;
    server.m_nByteValue = byteValue;
    server.m_bNew = newFlag;
    server.m_nBracketNumber = bracketNumber;
    server.m_strName = name;
    server.m_nState = load >= 0 && load <= 50 ? 0 : load <= 70 ? 1 : load <= 100 ? 2 : 0;
    server.m_bFlagA = flagA;
    server.m_bFlagB = flagB;
    server.m_bRecommended = recommended;
    server.m_bLastConnected = lastConnected;
    server.m_bOpen = load < 255;
    server.m_strKeyText = keyText;
    m_vecServer.push_back(std::move(server));
}

/*
 * Keeps the data behind the two server windows: ping results become texts in a map keyed by server
 * index, and each added server is stored as a record whose state is worked out from its load
 * first.
 */
#include "login/WndServerList.h"

#include <new>

#include "core/StringUtil.h"
#include "ui/FrameLayerFinder.h"

FRAME_INSTANCE_IMPLEMENT(CWndAllServerList, CFrameLayer)
static const CFrameLayerFinder s_frameFinderAll(1474, "CWndAllServerList");

int CWndAllServerList::GetFrameId() const {
    return 1474;
}

// A later result for the same server replaces the earlier one; 35 is kept as "(35 ms)".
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
    // The limits are inclusive: 70 gives 1, 71 gives 2, and 101 drops back to 0.
    const int state = load <= 50 ? 0 : load <= 70 ? 1 : load <= 100 ? 2 : 0;
    m_vecServer.push_back(MakeServerListInfo(groupId, load, serverIndex, name, byteValue, newFlag, bracketNumber,
                                             flagA, flagB, recommended, lastConnected, keyText, state));
}

/*
 * Builds one server record from separate values, working out only the open flag itself. The key
 * text, the character name and the race limit keep their defaults, so a caller that needs them
 * sets them afterwards.
 */
#include "edition/ServerListInfo.h"

SERVER_LIST_INFO MakeServerListInfo(int groupId, int traffic, int serverIndex, const std::string& name, int info,
                                    bool isNew, int charNumber, bool info1, bool info2, bool recommend,
                                    bool lastConnect, const std::string& version, int state) {
    SERVER_LIST_INFO server;
    server.m_nGroupId = groupId;
    server.m_nTraffic = traffic;
    server.m_nServerIndex = serverIndex;
    server.m_nInfo = info;
    server.m_bNew = isNew;
    server.m_nCharNumber = charNumber;
    server.m_strName = name;
    server.m_nState = state;
    server.m_bInfo1 = info1;
    server.m_bInfo2 = info2;
    server.m_bRecommend = recommend;
    server.m_bLastConnect = lastConnect;
    // A load of 254 still gives true and 255 gives false, whatever state was passed in.
    server.m_bActive = traffic < 255;
    server.m_strVersion = version;
    return server;
}

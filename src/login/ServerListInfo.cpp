/*
 * Fills a server record from the caller's values and derives one field itself, the open flag.
 */
#include "login/ServerListInfo.h"

SERVER_LIST_INFO MakeServerListInfo(int groupId, int load, int serverIndex, const std::string& name, int byteValue,
                                    bool newFlag, int bracketNumber, bool flagA, bool flagB, bool recommended,
                                    bool lastConnected, const std::string& keyText, int state) {
    SERVER_LIST_INFO server;
    server.m_nGroupId = groupId;
    server.m_nLoad = load;
    server.m_nServerIndex = serverIndex;
    server.m_nByteValue = byteValue;
    server.m_bNew = newFlag;
    server.m_nBracketNumber = bracketNumber;
    server.m_strName = name;
    server.m_nState = state;
    server.m_bFlagA = flagA;
    server.m_bFlagB = flagB;
    server.m_bRecommended = recommended;
    server.m_bLastConnected = lastConnected;
    // Load 254 gives an open server and 255 a closed one; a negative load counts as open. The
    // state above is stored as passed and is not checked against this flag.
    server.m_bOpen = load < 255;
    server.m_strKeyText = keyText;
    return server;
}

#pragma once
#include <string>

// One group of the account server's server list (a tab of the server windows).
struct SERVER_GROUP_INFO {
    int m_nGroupId = 0;
    std::string m_strGroupName;
    int m_nSortValue = 0; // groups are shown by ascending sort value
};

// One game server as the server list and the server windows keep it.
struct SERVER_LIST_INFO {
    int m_nGroupId = -1;
    int m_nLoad = 0; // 0..254 open; 255 and above closed
    int m_nServerIndex = 0;
    int m_nByteValue = 0; // carried, never read
    bool m_bNew = false;
    int m_nBracketNumber = 0; // shown as "[n]" beside the name; 0 shows nothing in the all-servers list
    std::string m_strName;
    // From the load: 0 (up to 50), 1 (51 to 70), 2 (71 to 254). A closed server (255 and above) is 0,
    // so it never carries an unset value; its open flag says it is closed.
    int m_nState = 0;
    bool m_bFlagA = false; // carried, never read
    bool m_bFlagB = false; // carried, never read
    bool m_bRecommended = false;
    bool m_bLastConnected = false;
    bool m_bOpen = false;
    std::string m_strKeyText; // the edition's key of the server (the publisher's server id)
    std::string m_strDetailText;
    // Creation limit: 0 none; 1 and 2 limit one race each; -1 limits every new character.
    int m_nRaceLimit = 0;
};

// A server record from the fields the server list and the server windows hand on; the state comes from
// the caller's own rule, the open flag from the load (below 255).
SERVER_LIST_INFO MakeServerListInfo(int groupId, int load, int serverIndex, const std::string& name, int byteValue,
                                    bool newFlag, int bracketNumber, bool flagA, bool flagB, bool recommended,
                                    bool lastConnected, const std::string& keyText, int state);

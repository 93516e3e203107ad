#pragma once
#include <string>

// One group of the account server's server list: a row of the all-servers list.
struct SERVER_GROUP_INFO {
    int m_nGroupId = 0;
    std::string m_strName;
    int m_nOrder = 0; // groups are shown by ascending sort key
};

// One game server as the server list and the server windows keep it.
struct SERVER_LIST_INFO {
    int m_nGroupId = -1;
    int m_nTraffic = 0;     // load 0..254 open; 255 and above not open
    int m_nServerIndex = 0; // what the select-server request carries; negative: not selectable
    int m_nInfo = 0;        // carried, never shown
    bool m_bNew = false;
    int m_nCharNumber = 0; // shown as " [n]" after the name when it is not 0
    std::string m_strName;
    // Load state 0, 1 or 2 by the rule of the list that keeps the record (the publisher layer's and the
    // server select window's differ above a load of 100).
    int m_nState = 0;
    bool m_bInfo1 = false; // carried, never read
    bool m_bInfo2 = false; // carried, never read
    bool m_bRecommend = false;
    bool m_bLastConnect = false;
    bool m_bActive = false;    // m_nTraffic < 255
    std::string m_strVersion;  // the version the edition's rule gave the entry
    std::string m_strKeyText;  // the edition's key of the server (the publisher's server id)
    std::string m_strCharName; // the account's character text on this server; empty when none
    // Creation limit: 1 no new slayers, 2 no new vampires, -1 no new characters, else open.
    int m_nRaceLimit = 0;
};

// A record from the fields the server list and the server windows hand on; the state comes from the
// caller's own rule, the open flag from the load (below 255).
SERVER_LIST_INFO MakeServerListInfo(int groupId, int traffic, int serverIndex, const std::string& name, int info,
                                    bool isNew, int charNumber, bool info1, bool info2, bool recommend,
                                    bool lastConnect, const std::string& version, int state);

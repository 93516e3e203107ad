#pragma once
#include <string>

// One game server the publisher SDK is asked to ping (message 18961).
struct CPingTestData {
    int m_nServerId = 0;
    std::string m_strAddress;
};

// What the SDK measured for one server; reported back to the account server (message 18960).
struct CPingTestResultData {
    std::string m_strText;
    int m_nServerId = 0;
    float m_fValue[4] = {};
};

#pragma once
#include <string>

// The records of the account server's ping test, carried between the account connection, the
// publisher's SDK layer and the Android side. Plain values, copied and moved whole.

// One server address the SDK is asked to ping (from the account server's message 18961).
struct CPingTestData {
    int m_nServerIndex = 0; // a signed 16-bit word on the wire, widened
    std::string m_strIpAddress;
};

// One ping result from the Android side; reported to the account server (message 18960) as the address,
// the server index and the four figures, in that order.
struct CPingTestResultData {
    std::string m_strIpAddress;
    int m_nServerIndex = 0;
    float m_fResult1 = 0.f;
    float m_fResult2 = 0.f; // the figure the all-server list shows
    float m_fResult3 = 0.f;
    float m_fResult4 = 0.f;
};

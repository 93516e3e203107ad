#pragma once

class CAr;

// The player's integration events. So far it counts the event lists it was handed; their records come
// with the event feature.
class CIntegrationEventChar {
public:
    static CIntegrationEventChar* GetInstance();

    void SerializeClientEvent(CAr&) { ++m_nSerialized; }
    int m_nSerialized = 0;
};

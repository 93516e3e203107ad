#pragma once

// A zone as the server names it: its number and sub-id.
struct ZoneId {
    unsigned m_nZone = 0;
    unsigned m_nSubId = 0;
};

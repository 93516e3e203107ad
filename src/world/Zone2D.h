#pragma once

// A loaded zone. So far what the chatting connection asks of it: whether it is the bible-war zone.
class CZone2D {
public:
    bool IsBibleWar() const { return m_bBibleWar; }
    void SetBibleWar(bool on) { m_bBibleWar = on; }

private:
    bool m_bBibleWar = false;
};

#pragma once
// What the game-message targets share: their families' handlers registered once per run over a scratch
// resource folder, and the code and addressee the input's first byte picks.
#include <cstdint>

#include "core/ResourcePath.h"
#include "support/TempDir.h"

class CObj2D;

namespace fuzzsupport {

// A scratch resource folder for the run, and each family's handlers registered once.
template <class... Families>
void RegisterOnce() {
    static umbtest::TempDir dir;
    static const bool once = [] {
        SetResourcePath(dir.path().c_str());
        (Families::GetInstance()->AddMessage(), ...);
        return true;
    }();
    (void)once;
}

// The code the first byte's upper seven bits pick (modulo the table's size); its lowest bit is left to
// pick the addressee.
template <unsigned long N>
unsigned short PickCode(uint8_t first, const unsigned short (&codes)[N]) {
    return codes[(first >> 1) % N];
}

// The addressee the first byte's lowest bit picks: `odd` when it is set, else `even`.
inline CObj2D* PickAddressee(uint8_t first, CObj2D* even, CObj2D* odd) {
    return (first & 1) ? odd : even;
}

} // namespace fuzzsupport

#include "world/Mover2D.h"

#include "net/NetGame.h"

void CMover2D::SetCombatMode(bool on, bool send) {
    m_bCombatMode = on;
    if (send && IsActiveObj()) g_NetGame.SendCombatMode(on);
}

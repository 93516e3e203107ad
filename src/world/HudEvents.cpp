/*
 * Stores the new selection first, because the bar's notice carries no target.
 */
#include "world/HudEvents.h"

#include "world/Zone2D.h"

void CHudEvents::SetTarget(CCtrl2D* target) {
    CZone2D::SetSelectObj(target);
    if (ITargetBarListener* bar = CRegistered<ITargetBarListener>::Find()) bar->OnTargetChanged();
}

/*
 * Picks one player attribute by the item's kind, where the first matching kind test wins, and
 * returns its value cut to an int.
 */
#include "item/ItemIcon.h"

#include "combat/AttrMover.h"
#include "item/Item.h"
#include "world/User2D.h"

int CItemIcon::GetBuffReqLevelDown(const CItem* item) {
    CUser2D* player = CUser2D::GetActiveUser();
    if (!item || !item->GetProp() || !player) return 0;
    int attribute = 0;
    if (item->IsWeapon()) attribute = 93;
    else if (item->IsArmor()) attribute = 94;
    else if (item->IsAccessory()) attribute = 95;
    else if (item->IsAssistant()) attribute = 96;
    if (attribute == 0) return 0;
    return static_cast<int>(player->GetAttr()->GetValue(attribute));
}

#pragma once
#include "platform/scene/menu_item.h"

class CMenuEx;
class CScrollControl;

// The touch menu of one control's item. Inside a scroll control the scroll controls' own menu makes
// it, bound to the scroll (their floor sets the maker); else, or until then, a plain touch menu. Null
// when it cannot be made.
using ScrollItemMenuMaker = CMenuEx* (*)(plat::scene::MenuItem* item, CScrollControl* scroll);
void SetScrollItemMenuMaker(ScrollItemMenuMaker maker);
CMenuEx* MakeItemMenu(plat::scene::MenuItem* item, CScrollControl* scroll);

/*
 * Answers every price query with 0, whatever the arguments.
 */
#include "data/PropCashItem.h"

IMPLEMENT_PROP_INSTANCE(CPropCashItem)

int CPropCashItem::GetCashItemPrice(int, bool) {
    return 0;
}

/*
 * Makes the list available both through its runtime class and through create(), and answers a
 * scroll request with a log line.
 */
#include "ui/controls/ListControl.h"

#include <new>

#include "core/LogText.h"
#include "platform/scene/create.h"

RTTI_IMPLEMENT(CListControl, CBaseControl, &CListControl::CreateObject, nullptr)

CRTTI* CListControl::CreateObject() {
    // A failed allocation answers null instead of throwing; unlike create(), this does not call
    // init().
    return new (std::nothrow) CListControl;
}

CListControl* CListControl::create() {
    return plat::scene::createWith<CListControl>([](CListControl* list) { return list->init(); });
}

void CListControl::ChangeScrollPosition(int row, bool, bool, bool, bool) {
    CLogText::LogMobile(5, "list %d: cannot scroll to row %d, the list has no rows yet", getTag(), row);
}

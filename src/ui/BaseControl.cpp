#include "ui/BaseControl.h"

#include <new>

RTTI_IMPLEMENT(CBaseControl, CBaseUI, &CBaseControl::CreateObject, nullptr)

CRTTI* CBaseControl::CreateObject() {
    return new (std::nothrow) CBaseControl;
}

/*
 * Registers the probe with the runtime type system, so it can be created by its class name, and
 * makes it the current login window.
 */
#include "support/LoginProbe.h"

#include <new>

namespace umbtest {

RTTI_IMPLEMENT(LoginProbe, CWndLogin, &LoginProbe::CreateObject, &CWndLogin::ClearInstance)

CRTTI* LoginProbe::CreateObject() {
    auto* probe = new (std::nothrow) LoginProbe;
    if (probe) SetInstance(probe);
    return probe;
}

LoginProbe* LoginProbe::Open() {
    auto* probe = dynamic_cast<LoginProbe*>(OPEN_UIFRAME("LoginProbe", 0, true, true));
    // Repeated here because an already open probe may be returned without CreateObject running.
    if (probe) SetInstance(probe);
    return probe;
}

} // namespace umbtest

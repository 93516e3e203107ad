/*
 * Shows text to the player as a notice or a box, passes events to the tracking SDK, and gives the
 * message handlers their checks on object type and record length.
 */
#include "net/NetGameNotice.h"
#include "shell/SystemNotice.h"

#include "core/Ar.h"
#include "core/LogText.h"
#include "edition/TargetSDK.h"
#include "ui/WndAlert.h"
#include "world/User2D.h"

namespace netgame {

void ShowNotice(const std::string& text) {
    ShowSystemNotice(text, plat::core::Color3B(255, 255, 128), 6, plat::core::Color3B(0, 0, 0), true, 3.0f, false);
}

void ShowOkBox(const std::string& text) {
    CWndAlert::OpenWindow(text, 1, nullptr, 300, 144, false, true, false, 0);
}

// Without an SDK instance the event is dropped silently.
void Track(const std::string& name, int value) {
    if (CTargetSDK* sdk = CTargetSDK::GetInstance()) sdk->SendTracking(name, value);
}

void Track(int event, int value) {
    if (CTargetSDK* sdk = CTargetSDK::GetInstance()) sdk->SendTracking(event, value);
}

// Null covers both no object and an object of another class type, so callers need one test.
CUser2D* AsUser(CObj2D* obj) {
    return obj && obj->GetClassType() == OBJTYPE_USER ? static_cast<CUser2D*>(obj) : nullptr;
}

// Called after the fields are read: on true the caller must drop the values, as some were not in
// the record.
bool ShortRead(CAr& ar, const char* what) {
    if (!ar.IsShortRead()) return false;
    CLogText::LogMobile(plat::core::kWarn, "game: %s shorter than its fields", what);
    return true;
}

} // namespace netgame

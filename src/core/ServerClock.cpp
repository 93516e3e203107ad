#include "core/ServerClock.h"

#include "core/AppTimer.h"

namespace {

double g_dServerTimeOffset = 0.0;
int g_nServerTimeZoneBias = 0;

} // namespace

void SetServerTimeOffset(double seconds) {
    g_dServerTimeOffset = seconds;
}
double GetServerTimeOffset() {
    return g_dServerTimeOffset;
}
void SetServerTimeZoneBias(int minutes) {
    g_nServerTimeZoneBias = minutes;
}
int GetServerTimeZoneBias() {
    return g_nServerTimeZoneBias;
}

double client_t() {
    return AppTimer::GetRealTime(false) - g_dServerTimeOffset;
}

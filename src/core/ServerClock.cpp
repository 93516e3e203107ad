/*
 * Keeps the client's estimate of the server's time as one offset from the real clock, beside a
 * time-zone bias. ApplyServerClock checks and stores both, the setters store them unchecked, and
 * client_t subtracts the offset from the real clock at each call.
 */
#include "core/ServerClock.h"

#include "core/AppTimer.h"
#include "core/LogText.h"
#include "platform/core/log.h"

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

bool ApplyServerClock(int64_t serverTime, const int* timeZoneBias, const char* source, bool wholeSeconds) {
    if (serverTime < kMinServerTime || serverTime > kMaxServerTime) {
        CLogText::LogMobile(plat::core::kWarn,
                            "clock: %s sent the server time %lld, outside the years 2000-2100: refused", source,
                            static_cast<long long>(serverTime));
        return false;
    }
    if (timeZoneBias && (*timeZoneBias < -kMaxServerTimeZoneBias || *timeZoneBias > kMaxServerTimeZoneBias)) {
        CLogText::LogMobile(plat::core::kWarn, "clock: %s sent the time-zone bias %d min, more than a day: refused",
                            source, *timeZoneBias);
        return false;
    }
    // Both checks are done before the first write, so a refusal changes nothing. A null bias keeps
    // the earlier one.
    if (timeZoneBias) g_nServerTimeZoneBias = *timeZoneBias;
    const double now = AppTimer::GetRealTime(false);
    // With real time 1700000010.7 and server time 1700000000 the offset is 10.7, or 10 with
    // wholeSeconds.
    g_dServerTimeOffset =
        (wholeSeconds ? static_cast<double>(static_cast<int64_t>(now)) : now) - static_cast<double>(serverTime);
    return true;
}

double client_t() {
    return AppTimer::GetRealTime(false) - g_dServerTimeOffset;
}

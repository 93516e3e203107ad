#pragma once
#include <cstdint>

// The server's clock as the client last heard it: the offset of the client's real clock from the
// server's (real time minus server time, seconds) and the server's time-zone bias (minutes; the
// server's local time is its time minus this). The handlers that receive the server time write both;
// until then they are 0. Main thread only.
void SetServerTimeOffset(double seconds);
double GetServerTimeOffset();
void SetServerTimeZoneBias(int minutes);
int GetServerTimeZoneBias();

// What a server may set the clock to: a time within the years 2000 to 2100 (seconds since 1970) and
// a bias within a day either way. Every date the client computes from such a clock fits its fields
// (a year times 10,000 in an int, seconds in 64 bits).
constexpr int64_t kMinServerTime = 946684800;   // 2000-01-01 00:00:00 UTC
constexpr int64_t kMaxServerTime = 4102444800;  // 2100-01-01 00:00:00 UTC
constexpr int kMaxServerTimeZoneBias = 24 * 60; // minutes, either way

// Takes a server's time (and its bias, when the message carries one) as the clock: the offset from
// the real clock now (its whole seconds with `wholeSeconds`, as the game messages take it). A time or a
// bias outside the range above is refused whole with one log line naming `source`, and the clock keeps
// what it had. True when applied.
bool ApplyServerClock(int64_t serverTime, const int* timeZoneBias, const char* source, bool wholeSeconds = false);

// The client time in seconds: the real (wall-clock) time corrected by the server offset.
double client_t();

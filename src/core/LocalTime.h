#pragma once
#include <ctime>

// The game's calendar time: a time stamp shifted by the server's time-zone bias and broken down as
// universal time (tm fields: year since 1900, month 0-11, day, weekday, hour, minute, second).

// The current game time: client_t() less the bias.
tm local_t();
// The same breakdown of the time stamp t (seconds).
tm local_t(long t);

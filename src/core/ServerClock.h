#pragma once

// The server's clock as the client last heard it: the offset of the client's real clock from the
// server's (real time minus server time, seconds) and the server's time-zone bias (minutes; the
// server's local time is its time minus this). The handlers that receive the server time write both;
// until then they are 0. Main thread only.
void SetServerTimeOffset(double seconds);
double GetServerTimeOffset();
void SetServerTimeZoneBias(int minutes);
int GetServerTimeZoneBias();

// The client time in seconds: the real (wall-clock) time corrected by the server offset.
double client_t();

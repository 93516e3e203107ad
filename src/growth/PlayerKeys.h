#pragma once
#include <string>

// A per-character key of the user-default store: the active player's 64-bit user id in unsigned
// decimal, then the suffix (0 without a player).
std::string PlayerKey(const std::string& suffix);

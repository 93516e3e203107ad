#pragma once
#include <functional>
#include <string>

// The dungeon windows' zone-move questions, keyed with the window that asked, so that the window's end
// closes its own question and no other.

// Asks to leave the zone for the window of `key`; `send` runs on the player's Yes (outside a phasing
// zone the answer comes at once).
void MoveToZoneKeyed(const std::string& key, std::function<void()> send);
// Closes the open question when it is the one of `key`.
void CloseKeyedQuestion(const std::string& key);

#pragma once

// The built-in slash commands typed into the chat line, registered with the chat's parser once at
// start-up.
void InitInternalSlashCommand();

// The speed the built-in "2" word asks the server for: 500 above the player's, 0 (normal) past 2000.
int SpeedUpValue(double velocity);

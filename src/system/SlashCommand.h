#pragma once

// The built-in slash commands typed into the chat line. Start-up registers them once; the commands
// themselves come with the chat and system windows, so none is registered yet (logged).
void InitInternalSlashCommand();

#include "system/SlashCommand.h"

#include "core/LogText.h"

void InitInternalSlashCommand() {
    CLogText::LogMobile(4, "slash commands: the built-in commands are not built yet; none registered");
}

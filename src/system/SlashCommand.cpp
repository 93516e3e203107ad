#include "system/SlashCommand.h"

namespace {
bool g_bInternalSlashCommandInit = false;
} // namespace

void InitInternalSlashCommand() {
    g_bInternalSlashCommandInit = true;
}

bool IsInternalSlashCommandInit() {
    return g_bInternalSlashCommandInit;
}

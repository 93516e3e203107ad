#include "messages/MessagesInstall.h"

// Each file's own install function (written by scripts/house/explicit_registration.py).
void InstallNetGame();

void InstallMessagesFloor() {
    InstallNetGame();
}

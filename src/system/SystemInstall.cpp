#include "system/SystemInstall.h"

// Each file's own install function (written by scripts/house/explicit_registration.py).
void InstallNetGameInquiriesLink();
void InstallNetMsgText();
void InstallUserAddInfoLink();
void InstallWndHudNotice();
void InstallWndNoticeSystem();
void InstallWndNumPad();

void InstallSystemFloor() {
    InstallNetGameInquiriesLink();
    InstallNetMsgText();
    InstallUserAddInfoLink();
    InstallWndHudNotice();
    InstallWndNoticeSystem();
    InstallWndNumPad();
}

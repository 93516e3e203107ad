/*
 * Runs the install functions of the system windows, settings pages and message links in one fixed
 * sequence. Each is declared here by hand, without a header, so its name and signature must match
 * the definition or linking fails.
 */
#include "system/SystemInstall.h"

// Each file's own install function (written by scripts/house/explicit_registration.py).
void InstallNetGameInquiriesLink();
void InstallNetMsgText();
void InstallSettingsPages();
void InstallUserAddInfoLink();
void InstallWndGameNotice();
void InstallWndHudNotice();
void InstallWndNoticeSystem();
void InstallWndNumPad();
void InstallWndServiceCenter();
void InstallWndSystem();
void InstallWndSystemAccount();

void InstallSystemFloor() {
    InstallNetGameInquiriesLink();
    InstallNetMsgText();
    InstallSettingsPages();
    InstallUserAddInfoLink();
    InstallWndGameNotice();
    InstallWndHudNotice();
    InstallWndNoticeSystem();
    InstallWndNumPad();
    InstallWndServiceCenter();
    InstallWndSystem();
    InstallWndSystemAccount();
}

/*
 * Calls the install functions of the edition sources one after another, in a fixed order.
 */
#include "edition/EditionInstall.h"

// Each file's own install function (written by scripts/house/explicit_registration.py).
void InstallAccountSdkLink();
// These are declared here without headers, so each name and signature must match its definition or
// the link fails; a new one needs both a declaration and a call below.
void InstallConnectManager();
void InstallFTPLoading();
void InstallGlimmeroxSDKHelper();
void InstallIpCheckManager();
void InstallTargetLanguage();
void InstallTargetMarket();
void InstallTargetPlatform();
void InstallTargetPublisher();
void InstallTargetPublisherEditions();
void InstallTargetPublisherVorn();
void InstallTargetSDK();
void InstallTargetSDKCorvatine();
void InstallTargetSDKVorn();

void InstallEditionFloor() {
    InstallAccountSdkLink();
    InstallConnectManager();
    InstallFTPLoading();
    InstallGlimmeroxSDKHelper();
    InstallIpCheckManager();
    InstallTargetLanguage();
    InstallTargetMarket();
    InstallTargetPlatform();
    InstallTargetPublisher();
    InstallTargetPublisherEditions();
    InstallTargetPublisherVorn();
    InstallTargetSDK();
    InstallTargetSDKCorvatine();
    InstallTargetSDKVorn();
}

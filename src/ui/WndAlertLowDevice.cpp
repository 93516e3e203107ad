/*
 * Handles one press: the choice is written to the configuration and the user defaults first, then
 * the updater is opened, and the window is deleted last.
 */
#include "ui/WndAlertLowDevice.h"

#include "platform/host/application.h"
#include "platform/store/user_default.h"
#include "shell/Config.h"
#include "ui/UpdaterOpener.h"

FRAME_INSTANCE_IMPLEMENT(CWndAlertLowDevice, CFrameLayer)

bool CWndAlertLowDevice::Initialize(plat::scene::Node* parent, unsigned long arg) {
    const bool built = CFrameLayer::Initialize(parent, arg);
    // Runs whether or not the base built the window; the base's own result is what the caller
    // gets.
    DeleteCloseButton();
    return built;
}

void CWndAlertLowDevice::OnButtonClick(plat::core::Ref*, int id) {
    if (id == CONFIRM) OnBnClickedConfirm();
}

void CWndAlertLowDevice::OnBnClickedConfirm() {
    // Deleting the window may take the last reference: keep it while the confirm runs.
    retain();
    CConfig* config = CConfig::GetInstance();
    config->SetLowDevice(true, true);
    config->SaveConfig();
    plat::store::UserDefault* defaults = plat::store::UserDefault::getInstance();
    defaults->setBoolForKey("LowDevice_FirstPopUp_IsCall", true);
    defaults->flush();
    // An application that is null or does not implement IUpdaterOpener gives a null cast: patching
    // is skipped, and the window still closes.
    if (auto* app = dynamic_cast<IUpdaterOpener*>(plat::host::Application::getInstance())) app->OpenUpdater();
    Delete();
    release();
}

// ---- Installed by the floor list.
void InstallWndAlertLowDevice() {
    INSTALL_FRAME_WINDOW(CWndAlertLowDevice, 1190);
}

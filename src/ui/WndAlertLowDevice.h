#pragma once
#include "ui/FrameLayer.h"

// The window that offers the low-spec mode (frame id 1190). Its confirm button (1016) stores the choice
// in the configuration and the user defaults ("LowDevice_FirstPopUp_IsCall"), starts patching (the
// low-spec file list) and closes the window. It has no close button. Nothing opens it on its own: it is
// reached by its class name or frame id.
class CWndAlertLowDevice : public CFrameLayer {
    FRAME_INSTANCE_DECLARE(CWndAlertLowDevice)
public:
    enum { CONFIRM = 1016 };

    int GetFrameId() const override { return 1190; }
    bool Initialize(plat::scene::Node* parent, unsigned long arg) override;
    void OnButtonClick(plat::core::Ref* sender, int id) override;
    void OnBnClickedConfirm();

protected:
    ~CWndAlertLowDevice() override = default;
};

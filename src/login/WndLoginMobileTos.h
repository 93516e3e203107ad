#pragma once
#include "ui/FrameLayer.h"

// The Glimmerox edition's terms window (frame 1742): the terms of use and the privacy policy (texts 3514
// and 3515 of the text table) with a check box each. Each check stores its state ("agreement",
// "privacy" in the user defaults); once both are agreed to the window closes itself.
class CWndLoginMobileTos : public CFrameLayer {
    FRAME_INSTANCE_DECLARE(CWndLoginMobileTos)
public:
    enum { IDC_TERMS_TEXT = 1703, IDC_PRIVACY_TEXT = 1704, IDC_TERMS = 1144, IDC_PRIVACY = 1145 };
    static constexpr int kTermsText = 3514;
    static constexpr int kPrivacyText = 3515;
    static constexpr int kCloseActionTag = 1742;

    int GetFrameId() const override { return 1742; }
    bool Initialize(plat::scene::Node* parent, unsigned long anchor) override;
    bool OnControlEventHandler(CEvent* event) override;
    // Both agreements stored.
    static bool IsAgreed();
};

// The Glimmerox edition's sign-in popup (frame 1740): its sign-in button asks the SDK to sign in; a
// successful SDK login closes it.
class CWndLoginMobilePopup : public CFrameLayer {
    FRAME_INSTANCE_DECLARE(CWndLoginMobilePopup)
public:
    enum { IDC_SIGN_IN = 1043, IDC_OTHER = 1054 };
    int GetFrameId() const override { return 1740; }
    bool OnControlEventHandler(CEvent* event) override;
};

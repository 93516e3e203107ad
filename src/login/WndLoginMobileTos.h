#pragma once
#include "ui/FrameLayer.h"

// The Glimmerox edition's terms window, in front of its login window until the terms of use and the
// privacy policy have both been agreed to once: the two texts of the text table and a check box for
// each. Each box stores its state at once ("agreement", "privacy"); once both are stored as agreed the
// window closes itself.
class CWndLoginMobileTos : public CFrameLayer {
    FRAME_INSTANCE_DECLARE(CWndLoginMobileTos)
public:
    enum { IDC_TERMS_TEXT = 1703, IDC_PRIVACY_TEXT = 1704, IDC_AGREE_TERMS = 1144, IDC_AGREE_PRIVACY = 1145 };
    static constexpr int kTermsTextId = 3514;
    static constexpr int kPrivacyTextId = 3515;

    int GetFrameId() const override { return 1742; }
    bool Initialize(plat::scene::Node* parent, unsigned long value) override;
    bool OnControlEventHandler(CEvent* event) override;
    // Both agreements stored.
    static bool IsAgreed();

    ~CWndLoginMobileTos() override;

private:
    bool m_bClosing = false;
};

// The Glimmerox sign-in popup: its sign-in button asks the publisher SDK to sign in; a successful SDK
// login closes it (the login window deletes it).
class CWndLoginMobilePopup : public CFrameLayer {
    FRAME_INSTANCE_DECLARE(CWndLoginMobilePopup)
public:
    enum { IDC_SIGN_IN = 1043, IDC_LATER = 1054 };

    int GetFrameId() const override { return 1740; }
    bool OnControlEventHandler(CEvent* event) override;
    // Sign in asks the Android side for the sign-in.
    void OnButton_SignIn();

    ~CWndLoginMobilePopup() override;
};

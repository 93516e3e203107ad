#pragma once
#include "ui/FrameLayer.h"

// The Corvatine edition's terms window, in front while the SDK login window hides: the agreement to the
// terms of use and to the privacy policy, and the choice of login (Google, Facebook, guest). A login
// button with both boxes checked stores the login kind ("LoginType": 1, 2, 3), asks the SDK for that
// login and closes the window; with a box unchecked a message box asks for the missing agreement.
class CWndTermCorvatine : public CFrameLayer {
    FRAME_INSTANCE_DECLARE(CWndTermCorvatine)
public:
    enum {
        IDC_AGREE_TERMS = 1144,
        IDC_AGREE_PRIVACY = 1145,
        IDC_GOOGLE = 1043,
        IDC_FACEBOOK = 1055,
        IDC_GUEST = 1054,
        IDC_SHOW_TERMS = 1056,
        IDC_SHOW_PRIVACY = 1057,
    };
    static constexpr int kLoginGoogle = 1, kLoginFacebook = 2, kLoginGuest = 3;

    int GetFrameId() const override { return 1171; }
    // The two "show" buttons are transparent touch areas over the layout's texts; the guest button is
    // hidden.
    bool Initialize(plat::scene::Node* parent, unsigned long value) override;
    bool OnControlEventHandler(CEvent* event) override;

    ~CWndTermCorvatine() override;

private:
    // Both boxes checked; else the message box names what is missing (one box: it holds one message).
    bool CheckAgreement();
    void Login(int kind);
    void OnButton_Google();
    void OnButton_Facebook();
    void OnButton_Guest();
    // The terms and the privacy policy, shown by the SDK.
    void OnButton_ShowTerms();
    void OnButton_ShowPrivacy();

    bool m_bClosing = false;
};

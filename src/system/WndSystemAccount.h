#pragma once
#include <string>

#include "ui/FrameLayer.h"

// The account page of the settings window (frame 1827): who and where the player is, and the account
// functions. It stores nothing.
//   1043 back to character select (a game-server reconnect that ends on the select window)
//   1054 the withdrawal popup           1055 logout, after a Yes/No question
//   1056 escape from where the player stands (2786), when its wait is over
//   1057 / 1046 / 1047 the SDK's help, homepage and event pages      1048 the video page in the browser
//   1058 disabled (its window does not exist)    1059 the user id to the clipboard
//   1060 account linking through the SDK          1061 the coupon popup
//   labels 1382 the user id ("%llu"), 1408 the last server's name, 1410 the client version
class CWndSystemAccountSetting : public CFrameLayer {
    FRAME_INSTANCE_DECLARE(CWndSystemAccountSetting)
public:
    static constexpr int kFrameId = 1827;
    enum : int {
        kCharacterSelect = 1043,
        kWithdrawal = 1054,
        kLogout = 1055,
        kEscape = 1056,
        kHelp = 1057,
        kAdvice = 1058,
        kCopyUserId = 1059,
        kLinking = 1060,
        kCoupon = 1061,
        kHomepage = 1046,
        kEventView = 1047,
        kVideo = 1048,
        kUserIdLabel = 1382,
        kServerLabel = 1408,
        kVersionLabel = 1410,
    };

    ~CWndSystemAccountSetting() override;
    int GetFrameId() const override { return kFrameId; }
    bool Initialize(plat::scene::Node* parent, unsigned long value) override;
    bool OnControlEventHandler(CEvent* event) override;
    // Back to the character list; the withdrawal popup; the logout question; the zone escape; the
    // SDK's help, homepage and events; the user id to the pasteboard; the account linking; the edition's
    // video page; the coupon popup.
    void OnButton_CharacterSelect();
    void OnButton_Withdrawal();
    void OnButton_Logout();
    void OnButton_Escape();
    void OnButton_Help();
    void OnButton_Homepage();
    void OnButton_EventView();
    void OnButton_CopyUserId();
    void OnButton_Linking();
    void OnButton_Video();
    void OnButton_Coupon();
    // Buttons 1043, 1054, 1055 and 1056 together.
    void SetControlEnable(bool enable);
    // The logout question's answer; the page need not be open.
    static void OnAlertButtonLogOut(CEvent* event);

    // The escape as the button asks it: the request at once, a Yes/No box in a phasing zone, or the
    // wait text while the wait runs.
    static void ZoneEscape();
};

// The coupon popup (frame 1837): the code typed in edit box 1206 goes unchanged to the SDK with 1043;
// the popup closes when the SDK reports the result (or by its own close).
class CWndSystemCouponPopup : public CFrameLayer {
    FRAME_INSTANCE_DECLARE(CWndSystemCouponPopup)
public:
    static constexpr int kFrameId = 1837;
    enum : int { kCode = 1206, kSend = 1043 };

    ~CWndSystemCouponPopup() override;
    int GetFrameId() const override { return kFrameId; }
    bool OnControlEventHandler(CEvent* event) override;
};

// The login's graphics popup (frame 1302), before any character is in the world: the device class
// (checks 1144 high-end / 1145 low-end, which ends the game after a Yes) and the quality (1146 high /
// 1147 low, stored at once). Any choice closes it.
class CWndSystemLoginPopUp : public CFrameLayer {
    FRAME_INSTANCE_DECLARE(CWndSystemLoginPopUp)
public:
    static constexpr int kFrameId = 1302;
    enum : int { kHighDevice = 1144, kLowDevice = 1145, kHighQuality = 1146, kLowQuality = 1147 };

    ~CWndSystemLoginPopUp() override;
    int GetFrameId() const override { return kFrameId; }
    bool Initialize(plat::scene::Node* parent, unsigned long value) override;
    void OnButtonClick(plat::core::Ref* sender, int id) override;
    // The device class (asked first when it changes) and the graphics quality, each closing the popup.
    void OnButton_HighDevice();
    void OnButton_LowDevice();
    void OnButton_HighQuality();
    void OnButton_LowQuality();
    void OnDevice(bool toHigh);
    void OnQuality(int quality);
    // The device box's answer: Yes turns the low-device mode over, stores it and ends the game.
    static void DevicePopUp(CEvent* event);
};

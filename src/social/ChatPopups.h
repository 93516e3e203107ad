#pragma once
#include <string>

#include "ui/FrameLayer.h"

// The popups around the chat views.

// Which kinds of lines the custom view (type 11) shows: five check boxes stored in the user defaults
// (general, whisper, party, guild, system); every change reloads the chat model's filter and, while the
// custom view is the channel, rebuilds both chat views.
class CWndChatCustomPopup : public CFrameLayer {
    FRAME_INSTANCE_DECLARE(CWndChatCustomPopup)
public:
    static constexpr int kFrameId = 1636;
    static constexpr int kCloseId = 1043;

    ~CWndChatCustomPopup() override;
    int GetFrameId() const override { return kFrameId; }
    bool Initialize(plat::scene::Node* parent, unsigned long flags) override;
    bool OnControlEventHandler(CEvent* event) override;
};

// The menu on another player whose name was tapped in chat (or who is the target): friend, whisper,
// party invitation, character information (not for the other race), block. It closes like a popup menu.
class CWndChatInterAction : public CFrameLayer {
    FRAME_INSTANCE_DECLARE(CWndChatInterAction)
public:
    static constexpr int kFrameId = 1371;
    enum { kFriendId = 1043, kWhisperId = 1054, kPartyId = 1055, kInfoId = 1056, kBlockId = 1057 };

    ~CWndChatInterAction() override;
    int GetFrameId() const override { return kFrameId; }
    bool Initialize(plat::scene::Node* parent, unsigned long flags) override;
    void SetUserInfo(const std::string& name, int race);
    void OnButtonClick(plat::core::Ref* sender, int id) override;
    bool OnControlEventHandler(CEvent* event) override;

    const std::string& GetUserName() const { return m_strUserName; }
    int GetRace() const { return m_nRace; }

private:
    static const TapRow<CWndChatInterAction> kTaps[5];
    // Closing lets this window go: what a button needs is copied first.
    void OnButton_Friend();
    void OnButton_Whisper();
    void OnButton_Party();
    void OnButton_Info();
    void OnButton_Block();

    int m_nRace = 0;
    std::string m_strUserName;
};

// The whisper target's input: the typed name becomes the target once the server confirms it (2782).
class CWndChatWishper : public CFrameLayer {
    FRAME_INSTANCE_DECLARE(CWndChatWishper)
public:
    static constexpr int kFrameId = 1142;
    static constexpr int kEditId = 1206;
    static constexpr int kConfirmId = 1043;

    ~CWndChatWishper() override;
    int GetFrameId() const override { return kFrameId; }
    bool Initialize(plat::scene::Node* parent, unsigned long flags) override;
    // Puts the name into the input and asks the server about it (no own-name test here).
    void SetWhisperUserName(const std::string& name);
    void OnButtonClick(plat::core::Ref* sender, int id) override;
    bool OnControlEventHandler(CEvent* event) override;

private:
    void Confirm();
};

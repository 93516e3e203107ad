#pragma once
#include <string>

#include "ui/FrameLayer.h"

// The guild notice editor (frame 1402, the layout of the information editor): the leader or a
// sub-leader types a notice of up to 128 characters, which the publisher's word filter blinds on
// return; it is saved (1092) and the leader may also send it to the members as a guild message or,
// once a day, a push message (2106). Other members only read the notice. What goes out is the filtered
// text itself, never the shown one with its line feeds every 40 characters (else each save would add
// more).
class CWndNoticeModify : public CFrameLayer {
    FRAME_INSTANCE_DECLARE(CWndNoticeModify)
public:
    static constexpr int kFrameId = 1402;
    static constexpr int kMaxLength = 128;
    static constexpr int kLineLength = 40;
    enum : int { kSave = 1043, kCancel = 1054, kGuildMessage = 1055, kPushMessage = 1056, kEdit = 1206, kText = 1703 };

    ~CWndNoticeModify() override;
    int GetFrameId() const override { return kFrameId; }
    bool Initialize(plat::scene::Node* parent, unsigned long value) override;
    bool OnControlEventHandler(CEvent*) override { return false; }
    void OnButtonClick(plat::core::Ref* sender, int id) override;
    void OnEditBoxLinstner(CEvent* event);

    const std::string& GetNoticeToSend() const { return m_strFiltered; }

private:
    // Each press closes the window after its work.
    void OnButton_Save();
    void OnButton_GuildMessage();
    void OnButton_PushMessage();
    void ShowText();

    std::string m_strFiltered;
};

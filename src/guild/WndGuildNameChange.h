#pragma once
#include <string>

#include "ui/FrameLayer.h"

// The guild rename window (frame 1308): a new name under the edition's guild-name rules, sent with the
// rename item's id (370; 0 when opened from the information page).
class CWndGuildNameChange : public CFrameLayer {
    FRAME_INSTANCE_DECLARE(CWndGuildNameChange)
public:
    static constexpr int kFrameId = 1308;
    enum : int { kCaption1 = 1371, kName = 1206, kCaption2 = 1382, kDesc = 1393, kConfirm = 1043, kCancel = 1054 };

    ~CWndGuildNameChange() override;
    int GetFrameId() const override { return kFrameId; }
    bool Initialize(plat::scene::Node* parent, unsigned long value) override;
    bool OnControlEventHandler(CEvent*) override { return false; }
    void OnButtonClick(plat::core::Ref* sender, int id) override;

    void SetItemId(int id) { m_nItemId = id; }
    int GetItemId() const { return m_nItemId; }
    void SetVisibleDesc(bool visible);
    bool CheckGuildName(const std::string& name);
    const std::string& GetNewName() const { return m_strNewName; }

private:
    void OnBnClickedButton1();

    int m_nItemId = 0;
    std::string m_strNewName;
};

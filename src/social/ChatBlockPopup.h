#pragma once
#include <cstdint>
#include <string>

#include "ui/FrameLayer.h"

// The block list: a name typed and added is asked of the server (2893), whose answer lists it; each row
// shows a listed name with its remove button. The rows follow the list while the popup is open.
class CWndChatBlockPopUp : public CFrameLayer {
    FRAME_INSTANCE_DECLARE(CWndChatBlockPopUp)
public:
    static constexpr int kFrameId = 1204;
    enum { kEditId = 1206, kAddId = 1043, kCloseId = 1054, kListId = 1423, kCountId = 1382 };

    ~CWndChatBlockPopUp() override;
    int GetFrameId() const override { return kFrameId; }
    bool Initialize(plat::scene::Node* parent, unsigned long flags) override;
    // The rows anew from the block list, in name order, and the count "N/50".
    void UpdateStatus();
    bool OnControlEventHandler(CEvent* event) override;
    void OnButtonClick(plat::core::Ref* sender, int id) override;

private:
    void OnList(CEvent* event);
    // The typed name is asked for to be blocked, while the list has room.
    void OnButton_Add();
};

// One listed name of the block list; its remove button asks before the name goes.
class CPanelChatBlock : public CFrameLayer {
    FRAME_INSTANCE_DECLARE(CPanelChatBlock)
public:
    static constexpr int kFrameId = 1112;
    enum { kNameId = 1371, kRemoveId = 1043 };

    static CPanelChatBlock* create();
    ~CPanelChatBlock() override;
    int GetFrameId() const override { return kFrameId; }
    void AddData(uint64_t id, const std::string& name);
    bool OnControlEventHandler(CEvent* event) override;

    uint64_t GetUserId() const { return m_idUser; }
    const std::string& GetName() const { return m_strName; }

private:
    uint64_t m_idUser = 0;
    std::string m_strName;
};

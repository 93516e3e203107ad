#pragma once
#include <string>

#include "ui/FrameLayer.h"

// The deletion popup (1620): the player confirms a deletion by typing the fixed word into box 1206;
// confirm 1043 asks the server to delete (287), cancel 1054 closes.
class CWndCharacterDeletePopup : public CFrameLayer {
    FRAME_INSTANCE_DECLARE(CWndCharacterDeletePopup)
public:
    int GetFrameId() const override { return 1620; }
    bool Initialize(plat::scene::Node* parent, unsigned long flags) override;
    bool OnControlEventHandler(CEvent* event) override;

    void SetCharacterName(const std::string& name) { m_strCharName = name; }
    void SetDesc(const std::string& text);
    void OnButton_Button1();

private:
    std::string m_strCharName;
    std::string m_strInput;
};

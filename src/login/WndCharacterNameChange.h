#pragma once
#include <string>

#include "ui/FrameLayer.h"

class CEvent;

// The rename popup (1305): checks the typed name with the edition's rules, asks the server whether it
// is free (276), shows the server's answer for confirmation and then renames (369).
class CWndCharacterNameChange : public CFrameLayer {
    FRAME_INSTANCE_DECLARE(CWndCharacterNameChange)
public:
    int GetFrameId() const override { return 1305; }
    void OnButtonClick(plat::core::Ref* sender, int id) override;

    void SetUserName(int slot, const std::string& name);
    void OnBnClickedButton1();
    // The server's answer to the name check (text 24): an OK/Cancel question with its text.
    void AcceptNameAlert(const std::string& text);
    void OnEventLinstner(CEvent* event);

    int GetRenameSlot() const { return m_nRenameSlot; }
    const std::string& GetRenameName() const { return m_strRenameName; }

private:
    int m_nRenameSlot = 0;
    std::string m_strRenameName;
};

// After a rename made with an item in the game (1311): OK goes back to the character list.
class CWndCharacterNameChange2 : public CFrameLayer {
    FRAME_INSTANCE_DECLARE(CWndCharacterNameChange2)
public:
    int GetFrameId() const override { return 1311; }
    void OnButtonClick(plat::core::Ref* sender, int id) override;
    // Back to the character list over a new game connection.
    void OnButton_Ok();
};

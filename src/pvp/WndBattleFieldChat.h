#pragma once
#include <array>
#include <string>
#include <vector>

#include "social/ChatMacroMgr.h"
#include "ui/FrameLayer.h"

class CCheckControl;
class CEditControl;
namespace plat::scene {
class ParticleSystemQuad;
}

// The PvP chat macro bar (frame 1165): a toggle (1043) that shows or hides five macro buttons
// (1054-1058); a macro button sends its macro to the battle's chat by number. While the bar is folded a
// trail of 120 stars runs round the toggle, a lap every 3 s.
class CWndBattleFieldChatMacro : public CFrameLayer {
    FRAME_INSTANCE_DECLARE(CWndBattleFieldChatMacro)
public:
    enum { kBtnToggle = 1043 };
    static constexpr int kMacroButtons[5] = {1054, 1055, 1056, 1057, 1058};

    ~CWndBattleFieldChatMacro() override;
    int GetFrameId() const override;
    bool Initialize(plat::scene::Node* parent, unsigned long value) override;
    void OnButtonClick(plat::core::Ref* sender, int id) override;
    // The battle the macros go to (1 siege, 2 battlefield, 3 territory war).
    void SetType(int kind);
    bool IsExpanded() const { return m_bExpanded; }
    plat::scene::ParticleSystemQuad* GetParticle() const { return m_pParticle; }

private:
    void OnButton_Toggle();
    void ShowMacroButtons();
    bool m_bExpanded = false;
    plat::scene::ParticleSystemQuad* m_pParticle = nullptr; // a child of the toggle, which owns it
};

// One editable macro row of the option window.
struct CChatOptionInfo {
    bool bFlag = false;
    unsigned char byNumber = 0;
    std::string strText;
    CEditControl* pEdit = nullptr;
    CCheckControl* pFlagOn = nullptr;
    CCheckControl* pFlagOff = nullptr;
};

// The macro options (frame 1163): the five macro texts (at most 20 bytes each) and their flags, the
// changed rows sent to the server on confirm (1043, plain 2733), nothing on cancel (1054).
class CWndBattleFieldChatOption : public CFrameLayer {
    FRAME_INSTANCE_DECLARE(CWndBattleFieldChatOption)
public:
    enum { kBtnConfirm = 1043, kBtnCancel = 1054 };
    static constexpr int kMaxText = 20;
    // Edit box, flag-off check and flag-on check of each row.
    static constexpr int kRowControls[5][3] = {
        {1206, 1144, 1145}, {1207, 1146, 1147}, {1208, 1148, 1726}, {1731, 1733, 1734}, {1732, 1735, 1736}};

    ~CWndBattleFieldChatOption() override;
    int GetFrameId() const override;
    bool Initialize(plat::scene::Node* parent, unsigned long value) override;
    void OnButtonClick(plat::core::Ref* sender, int id) override;
    // The rows that differ from the macros, in row order.
    std::vector<CChatMacroInfo> ChangedRows();
    void SendChatOption();
    const CChatOptionInfo& GetRow(int i) const { return m_rows[static_cast<size_t>(i)]; }

private:
    void CloseLater();
    std::array<CChatOptionInfo, 5> m_rows{};
    bool m_bClosing = false;
};

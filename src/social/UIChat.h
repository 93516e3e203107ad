#pragma once
#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "platform/core/geometry.h"
#include "platform/scene/node.h"
#include "social/ChatManager.h"
#include "ui/FrameLayer.h"

class CButtonControl;
class CComboControl;
class CEditControl;
class CEvent;
namespace plat::scene {
class ClippingNode;
class Sprite;
} // namespace plat::scene

// One shown chat line in the chat views: the label (or the node holding it) as child, and what a tap
// on it needs of the line.
class UIChatItem : public plat::scene::Node {
public:
    static UIChatItem* create();
    // What a tap needs of the line (the race is the chat window's to fill).
    void CopyLine(const CHAT_ITEM& line);

    int m_nChatType = 0;
    int m_nLinkKind = 0;
    uint64_t m_idObj = 0;
    int m_nPartyMatch = 0;
    int m_nItemId = 0;
    bool m_bTower = false;
    int m_nZoneTextId = 0;
    std::string m_strName;
    std::string m_strPrefix;
    int m_nRace = 0;
    // The text it shows (prefix, name and text), for the inspector.
    std::string m_strShown;
};

// The HUD chat box at the bottom centre: the newest five lines of one channel (0 world, 3 party,
// 4 guild, 6 system, 12 bible war, 13 race), the channel combo, the emoji and block-list buttons, fold and
// unfold, and the chat button that brings up the input bar across the HUD. A touch on the box opens the
// chat window. Lines the model hands over are queued and turned into rows at the next frame.
class CUIChat : public CFrameLayer, public IChatView {
public:
    static constexpr int kFrameId = 33;
    static constexpr int kBoxTouchId = 11;
    static constexpr int kComboId = 1043;
    static constexpr int kEditId = 1206;
    static constexpr int kEmojiId = 207;
    static constexpr int kBlockId = 208;
    static constexpr int kFoldId = 210;
    static constexpr int kUnfoldId = 211;
    static constexpr size_t kShownRows = 5;
    static constexpr float kLinkFadeDelay = 59.0f;

    // Builds the box; the HUD gets the input bar. Null when it cannot be built.
    static CUIChat* create(plat::scene::Node* hud);
    static CUIChat* GetInstance() { return m_pInstance; }
    static void ClearInstance();

    ~CUIChat() override;
    int GetFrameId() const override { return kFrameId; }

    // The model's new line, filed under `type`: queued when it is the channel or the channel is 0.
    void AddChatItem(const CHAT_ITEM& line, int type) override;
    void AddChatItem(const CHAT_ITEM& line);
    // Switches to a channel (any other value shows channel 0) and replays its stored lines.
    void SetChatItems(int type);
    void UpdateComboBox();
    void ClearChatList();
    // Sends one typed line on the combo's channel.
    void OnBnClickedSend(const char* text);
    static bool IsVornLangFilter(int type, int languageValue);
    // Turns the queued lines into rows (every frame).
    void ShowPendingLines();

    void OnButtonClick(plat::core::Ref* sender, int id) override;
    bool OnControlEventHandler(CEvent* event) override;
    void OnCommand(plat::core::Ref* sender) override;
    void OnClosePopupMenu() override;

    void Fold();
    void Unfold();

    int GetChannel() const { return m_nChannel; }
    // Newest first.
    const std::deque<UIChatItem*>& GetRows() const { return m_listRow; }
    size_t GetPendingCount() const { return m_listPending.size(); }
    CEditControl* GetInputBar() const { return m_pInputBar; }
    CEditControl* GetOpener() const { return m_pOpener; }
    CComboControl* GetCombo() const { return m_pCombo; }
    plat::scene::Node* GetLineContainer() const { return m_pContainer; }

    static CUIChat* m_pInstance;

private:
    // The box's touch opens the chat window.
    void OnButton_BoxTouch();
    void OnButton_Emoji();
    void OnButton_Block();
    CUIChat() = default;
    bool Build(plat::scene::Node* hud);
    void OnUpdate(float dt) override;
    void MakeCombo(const plat::core::Vec2& iconAt);
    void SetComboBox(int type);
    void OnComboBoxLinstner(CEvent* event);
    void OnEditBoxTouchLinstner(CEvent* event);
    void OnEditBoxLinstner(CEvent* event);
    plat::scene::Node* GetTextLabelNewApi(const std::string& text, int fontSize, const plat::core::Color3B& colour,
                                          bool isLink, bool markup);
    // The row of one line (its label, what a tap needs); null when its label cannot be made.
    UIChatItem* MakeRow(const CHAT_ITEM& line);
    void AddListItem(UIChatItem* row, bool erase);
    void SortList();
    void EraseActionEnd(UIChatItem* row);
    void SetContainerY(float y);
    int GetSendType() const;

    plat::scene::Sprite* m_pChatButton = nullptr;
    int m_nChannel = 0;
    CComboControl* m_pCombo = nullptr;
    CEditControl* m_pOpener = nullptr;
    CEditControl* m_pInputBar = nullptr; // on the HUD layer
    CButtonControl* m_pFold = nullptr;
    CButtonControl* m_pUnfold = nullptr;
    plat::core::Vec2 m_home;
    int m_nFontSize = 16;
    plat::scene::Node* m_pContainer = nullptr;
    plat::scene::ClippingNode* m_pClip = nullptr;
    plat::scene::Sprite* m_pBack = nullptr;
    std::deque<UIChatItem*> m_listRow;
    std::vector<CHAT_ITEM> m_listPending;
};
extern CUIChat* CUIChatInstance;

#pragma once
#include <cstdint>
#include <deque>
#include <string>

#include "platform/core/geometry.h"
#include "social/ChatManager.h"
#include "ui/FrameLayer.h"

class CEditControl;
class CLabel;
class CMenuEx;
class CListControl;
class CRadioControl;
class UIChatItem;

// The full chat window: up to 99 rows of one channel in a scrolling list, newest at the bottom, a tab
// per channel, links (items, party matches, dungeon invitations) and tappable sender names, whisper
// composing to a name the server confirmed, and the send line. A channel switch builds every stored row
// at once; a line that arrives while the window is open becomes a row at the next frame, one a frame.
// The HUD chat box follows the window's channel.
class CWndChat : public CFrameLayer, public IChatView {
    FRAME_INSTANCE_DECLARE(CWndChat)
public:
    static constexpr int kFrameId = 1027;
    static constexpr int kTabGroupId = 1020; // also the world tab
    static constexpr int kListId = 1423;
    static constexpr int kEditId = 1206;
    static constexpr int kSendId = 1621;
    static constexpr int kBlockId = 1043;
    static constexpr int kEmojiId = 1054;
    static constexpr int kAnchorId = 1087;
    static constexpr size_t kMaxRows = 99;
    static constexpr int kFontSize = 16;
    static constexpr int kRowGap = 6;
    // Emoji codes may bring the input line to this many characters.
    static constexpr size_t kMaxEditChars = 100;

    ~CWndChat() override;
    int GetFrameId() const override { return kFrameId; }
    bool Initialize(plat::scene::Node* parent, unsigned long flags) override;
    plat::scene::Node* MakeCustomControl(CPropWndCtrl* record) override;
    void onExit() override;
    void OnDelete() override;

    // The model's new line, filed under `type`.
    void AddChatItem(const CHAT_ITEM& line, int type) override;
    // Switches the channel (nothing when it is the one shown) and rebuilds the rows.
    void SetChatList(int type);
    // The shown channel's rows anew (the custom view's filter changed).
    void RebuildChatList();
    // Checks the channel's tab, then SetChatList.
    void SetDefaultSelect(int type);
    static int GetTabIdWithChatType(int type);
    // The input line now whispers to the chat model's whisper target.
    void SetWhisper();
    // The bible-war tab shows only in a bible-war zone; leaving one while it is shown goes to channel 0.
    void UpdateTabButton();
    void ClearChatList();
    // Appends an emoji code to the input line (refused past 100 characters).
    void SetAddEditText(const std::string& code);
    static bool IsVornLangFilter(int type, int languageValue);
    void OnBnClickedSend();
    // A tap on a link or a sender's name: the row is the parent of the tapped item's menu.
    void OnItmeLinkClick(plat::core::Ref* sender);
    // Turns the first queued line into a row (every frame).
    void ShowPendingLine();
    // Lines waiting to become rows, one a frame: two thirds of a second of frames at 30 a second. A
    // flood drops the oldest waiting ones (one log line a flood), so that the newest lines show and a
    // line said after it shows within a second.
    static constexpr size_t kMaxPending = 20;

    bool OnControlEventHandler(CEvent* event) override;
    void OnButtonClick(plat::core::Ref* sender, int id) override;

    int GetChannel() const { return m_nChannel; }
    int GetPrevChannel() const { return m_nPrevChannel; }
    size_t GetPendingCount() const { return m_listPending.size(); }
    const std::string& GetWhisperContent() const { return m_strWhisperContent; }
    // Newest first.
    const std::deque<UIChatItem*>& GetRows() const { return m_listRow; }
    CEditControl* GetEdit() const { return m_pEdit; }
    CListControl* GetList() const { return m_pList; }
    const plat::core::Vec2& GetWhisperAnchor() const { return m_whisperAnchor; }
    bool IsWhisper() const { return m_bWhisper; }
    const std::string& GetWhisperName() const { return m_strWhisperName; }

    // The text typed and not sent when the window last left the scene (emptied by a reset).
    static std::string m_unsedMessage;

private:
    void OnButton_Block();
    void OnButton_Emoji();
    CWndChat() = default;

    void SetChatItems(int type);
    void SetSelectComboBoxWithType(int type);
    UIChatItem* MakeRow(const CHAT_ITEM& line);
    plat::scene::Node* GetItemLink(const std::string& text, int linkKind);
    // A one-item menu with the label as its face, calling OnItmeLinkClick.
    CMenuEx* TapMenu(CLabel* label);
    plat::scene::Node* GetNameLink(const std::string& name, int fontSize, const plat::core::Color3B& colour);
    plat::scene::Node* GetTextLabelNewApi(const std::string& text, int fontSize, const plat::core::Color3B& colour,
                                          float width, bool markup);
    void AddListItem(UIChatItem* row, float x, float gap);
    void OnEditBoxLinstner(CEvent* event);
    void OnPartyMatching(CEvent* event);
    void SpecialDungeonInviteEnter(CEvent* event);
    std::string WhisperPrefix() const;
    bool WhisperTargetMissing();

    CRadioControl* m_pTabs = nullptr;
    int m_nPrevChannel = -1;
    int m_nChannel = -1;
    CHAT_ITEM m_partyMatch;
    std::string m_strWhisperContent;
    std::deque<CHAT_ITEM> m_listPending;
    bool m_bDroppingPending = false; // the pending lines are full and have said so: one log line a flood
    int m_nDungeonInvite = 0;
    plat::core::Vec2 m_whisperAnchor;
    CListControl* m_pList = nullptr;
    CEditControl* m_pEdit = nullptr;
    std::deque<UIChatItem*> m_listRow;
    bool m_bScrollBarShown = false;
    bool m_bWhisper = false;
    std::string m_strWhisperName;
    bool m_bViewRegistered = false;
};

// A party-match link of a party dungeon asks the dungeons whether the player may join one of its kind,
// and a dungeon invitation's Yes goes to the dungeons; the dungeons register both. Without them a
// dungeon's link does nothing (logged for an invitation).
using DungeonJoinCheck = bool (*)(int dungeonKind);
using DungeonInviteSender = void (*)(int invitation);
void SetDungeonJoinCheck(DungeonJoinCheck check);
void SetDungeonInviteSender(DungeonInviteSender sender);
bool IsJoinDungeonFromChat(int dungeonKind);
void SendDungeonInviteEnterFromChat(int invitation);

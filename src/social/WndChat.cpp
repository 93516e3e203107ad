/*
 * Shows the lines of one chat channel in a scrolling list and sends what the player types there.
 * New lines from the chat manager wait in a queue, and the frame update turns one of them into a
 * row; a channel switch drops the queue and rebuilds the rows from the manager's stored list. Both
 * paths go through MakeRow and AddListItem, which keep the newest row at the bottom. A tap on a
 * row finds its way back to the row's copied line data and acts by link kind. Whispers keep their
 * content apart from the edit text, which also shows the target.
 */
#include "social/WndChat.h"

#include <algorithm>

#include "controls/ListControl.h"
#include "controls/RadioControl.h"
#include "controls/ScrollBar.h"
#include "controls/ScrollControl.h"
#include "core/LogText.h"
#include "core/Registered.h"
#include "core/Utf8.h"
#include "data/LocalText.h"
#include "data/Script.h"
#include "edition/TargetPublisher.h"
#include "features/PropDestroyedSanctuary.h"
#include "itemuse/NetMsgItem.h"
#include "messages/NetGameHooks.h"
#include "platform/scene/menu_item.h"
#include "shell/Config.h"
#include "shell/Resolution.h"
#include "social/ChatSend.h"
#include "social/EmojiManager.h"
#include "social/NetMsgPartyMatch.h"
#include "social/SocialWindows.h"
#include "social/UIChat.h"
#include "ui/ButtonControl.h"
#include "ui/EditControl.h"
#include "ui/Event.h"
#include "ui/FactoryControl.h"
#include "ui/Label.h"
#include "ui/MenuEx.h"
#include "ui/RootLayer.h"
#include "ui/WndAlert.h"
#include "world/User2D.h"
#include "world/UserAddInfo.h"
#include "world/World.h"
#include "world/Zone2D.h"

using plat::core::Size;
using plat::core::Vec2;

FRAME_INSTANCE_IMPLEMENT(CWndChat, CFrameLayer)

std::string CWndChat::m_unsedMessage;

namespace {

// Initialize schedules and the destructor unschedules under this same key.
constexpr const char* kUpdateKey = "CWndChat::OnUpdate";

struct TabOfType {
    int type;
    int tab;
};
// Read in both directions: from a channel to the tab to mark, and from a tapped tab to the channel
// to show. A channel may be missing here, as 9 and 11 are.
constexpr TabOfType kTabs[] = {{0, 1020}, {1, 1276}, {2, 1714},  {3, 1509},  {4, 1314},
                               {5, 1068}, {6, 1684}, {10, 1195}, {12, 1260}, {13, 1412}};

bool InBibleWar() {
    CWorld* world = CWorld::m_pInstance;
    CZone2D* zone = world ? world->GetActZone() : nullptr;
    return zone && zone->IsBibleWar();
}

bool IsLowDevice() {
    CConfig* config = CConfig::m_pInstance;
    return config && config->IsLowDevice();
}

int ConfiguredPublisherCode() {
    CConfig* config = CConfig::m_pInstance;
    return config ? static_cast<int>(config->m_eIPTarget) : 0;
}

// Converts the bar to its node base; a null bar stays null, so callers test the result.
plat::scene::Node* AsNode(ScrollBar* bar) {
    return bar;
}

// Gives an empty string while there is no active player.
std::string OwnName() {
    CUser2D* player = CUser2D::GetActiveUser();
    return player ? player->GetName(true) : std::string();
}

} // namespace

// ---- Life ---------------------------------------------------------------------------------------------

CWndChat::~CWndChat() {
    // The scheduled call holds a bare pointer to this window, so it has to stop before the window
    // is gone.
    unschedule(kUpdateKey);
    if (m_bViewRegistered)
        if (CChatManager* chat = CChatManager::m_pInstance) chat->RemoveView(this);
    if (m_pInstance == this) ClearInstance();
}

void CWndChat::OnDelete() {
    // The whisper popup goes with the window (at a teardown the root layer drops both itself).
    if (CWndChatWishper* whisper = CWndChatWishper::GetInstance()) whisper->Delete();
}

// The controls are fetched before the channel is chosen, because SetDefaultSelect works on the
// tabs, the edit and the list. A control the layout lacks stays null and is skipped later. The
// base class's result is returned at the end and does not stop the rest.
bool CWndChat::Initialize(plat::scene::Node* parent, unsigned long flags) {
    const bool built = CFrameLayer::Initialize(parent, flags);
    m_pTabs = Control<CRadioControl>(kTabGroupId);
    if ((m_pEdit = Control<CEditControl>(kEditId))) {
        m_pEdit->SetEditType(1, ConfiguredPublisherCode() == 5 ? 140 : 70);
        m_pEdit->setContentSize(Size(200, 30));
        m_pEdit->SetEventTarget([this](CEvent* event) { OnEditBoxLinstner(event); });
        m_pEdit->SetString(m_unsedMessage);
    }
    if ((m_pList = Control<CListControl>(kListId))) {
        m_pList->AddScrollView();
        if (CScrollControl* scroll = m_pList->GetScroll()) {
            scroll->CreateBar();
            if (plat::scene::Node* bar = AsNode(scroll->GetScrollBar())) bar->setVisible(false);
        }
    }
    if (CChatManager* chat = CChatManager::GetInstance()) {
        chat->AddView(this);
        // Lets the destructor take the view back just when it was really added.
        m_bViewRegistered = true;
        SetDefaultSelect(chat->GetChatType());
    }
    schedule([this](float) { ShowPendingLine(); }, kUpdateKey);
    // These are the tabs of channels 5 and 10 in kTabs. Their mapping remains, so the channels can
    // still be selected by type.
    for (int hidden : {1068, 1195})
        if (plat::scene::Node* tab = GetNodeAt(static_cast<unsigned>(hidden))) tab->setVisible(false);
    UpdateTabButton();
    return built;
}

// Makes no control: it reads the place for the whisper popup from the anchor record. The record
// counts from the top and nodes count from the bottom, so with a window 600 high, a top of 500 and
// a height of 40, y becomes 60.
plat::scene::Node* CWndChat::MakeCustomControl(CPropWndCtrl* record) {
    if (record && record->m_nId == kAnchorId)
        m_whisperAnchor = Vec2(static_cast<float>(record->m_rect.left),
                               getContentSize().height - static_cast<float>(record->m_rect.top) -
                                   static_cast<float>(record->m_rect.Height()));
    return nullptr;
}

void CWndChat::onExit() {
    // What was typed and not sent comes back at the next opening; a whisper's target prefix does not.
    if (m_pEdit) {
        if (m_nChannel == 2) m_pEdit->SetString("");
        m_unsedMessage = m_pEdit->GetString();
    }
    CFrameLayer::onExit();
}

// ---- Channels -----------------------------------------------------------------------------------------

int CWndChat::GetTabIdWithChatType(int type) {
    for (const TabOfType& entry : kTabs)
        if (entry.type == type) return entry.tab;
    // A channel without a tab of its own gets the id of the group itself.
    return kTabGroupId;
}

// Marks the tab first, then switches. The switch does nothing when that channel already shows, so
// this cannot be used to reload it.
void CWndChat::SetDefaultSelect(int type) {
    if (m_pTabs) m_pTabs->CheckBtnState(GetTabIdWithChatType(type));
    SetChatList(type);
}

// Switches the channel in a fixed order: the previous and current channel are set first, since the
// whisper popup's choice and the replay's filter read them. Choosing the current channel again
// returns at once and keeps the typed text; RebuildChatList is the way to reload it.
void CWndChat::SetChatList(int type) {
    if (type == m_nChannel) return;
    m_nPrevChannel = m_nChannel;
    CChatManager* chat = CChatManager::GetInstance();
    // The previous channel is remembered only if the new channel's filter accepts it; otherwise it
    // counts as 0.
    if (chat && !chat->IsChatCustomFilter(type, m_nPrevChannel)) m_nPrevChannel = 0;
    m_nChannel = type;
    // Channel 6 takes no input, so its edit is hidden and its send button disabled.
    const bool system = type == 6;
    if (m_pEdit) {
        m_pEdit->SetString("");
        m_pEdit->setVisible(!system);
    }
    if (auto* send = Control<CBaseControl>(kSendId)) send->SetEnabled(!system);
    ClearChatList();
    SetSelectComboBoxWithType(type);
    // Types outside both ranges, such as 7 and 8, replay nothing. Their queue must be emptied here
    // because SetChatItems, which does it otherwise, is not called.
    if ((type >= 0 && type <= 6) || (type >= 9 && type <= 13))
        SetChatItems(type);
    else
        m_listPending.clear();
    // The HUD box follows the window's channel.
    if (CUIChat* box = CUIChat::GetInstance()) box->SetChatItems(type);
}

// Replays the current channel's stored lines and leaves the edit text and the whisper popup alone.
void CWndChat::RebuildChatList() {
    ClearChatList();
    SetChatItems(m_nChannel);
}

// Opens or closes the whisper popup to suit the channel. It is open for channel 2, and for channel
// 11 when that was reached from channel 2 and the custom filter includes 2; the other channels
// close it. Call it after m_nPrevChannel is set.
void CWndChat::SetSelectComboBoxWithType(int type) {
    if (type == 2 && m_pEdit) m_pEdit->SetString("");
    if (type == 6 || type == 9) {
        if (CWndChatWishper* whisper = CWndChatWishper::GetInstance()) whisper->Delete();
        if (m_pEdit) m_pEdit->SetString("");
        return;
    }
    CChatManager* chat = CChatManager::GetInstance();
    const bool customWhisper = type == 11 && m_nPrevChannel == 2 && chat && chat->GetCustomFilter().GetAt(2);
    if (type == 2 || customWhisper) {
        if (CFrameLayer* whisper = OPEN_UIFRAME("CWndChatWishper", 0, true, true)) {
            whisper->setLocalZOrder(getLocalZOrder());
            whisper->setPosition(m_whisperAnchor);
        }
        // The prefix is written only once a target name is known.
        if (chat && !chat->GetWhisperUserName().empty() && m_pEdit) m_pEdit->SetString(WhisperPrefix());
        return;
    }
    if (CWndChatWishper* whisper = CWndChatWishper::GetInstance()) whisper->Delete();
}

// The tab of channel 12 shows during a bible war. When the war is over and that channel is still
// selected, the window falls back to channel 0, as its tab would no longer be there.
void CWndChat::UpdateTabButton() {
    const bool bibleWar = InBibleWar();
    if (plat::scene::Node* tab = GetNodeAt(1260)) tab->setVisible(bibleWar);
    if (!bibleWar && m_nChannel == 12) SetDefaultSelect(0);
}

void CWndChat::ClearChatList() {
    // The deque holds plain pointers to rows that belong to the list, so it is emptied together
    // with the list. Resetting the flag lets the next overflow show the scroll bar again.
    m_listRow.clear();
    m_bScrollBarShown = false;
    if (m_pList) m_pList->ClearChatList();
}

// ---- Rows ---------------------------------------------------------------------------------------------

void CWndChat::AddChatItem(const CHAT_ITEM& line, int type) {
    // Channel 11 takes just the lines marked for the full list. Past this test, channels 0 and 11
    // accept any type and the others their own; the language and custom filters run later, when
    // the line leaves the queue.
    if (m_nChannel == 11 && !line.bAllList) return;
    if (type != m_nChannel && m_nChannel != 0 && m_nChannel != 11) return;
    // Bounds the queue at kMaxPending by giving up the oldest line for the new one. The flag keeps
    // the warning to one per backlog: it is cleared when the queue runs empty or the channel is
    // replayed.
    if (m_listPending.size() >= kMaxPending) {
        if (!m_bDroppingPending)
            CLogText::LogMobile(plat::core::kWarn,
                                "chat: %zu lines wait already to be shown: the oldest waiting ones are dropped",
                                kMaxPending);
        m_bDroppingPending = true;
        m_listPending.pop_front();
    }
    m_listPending.push_back(line);
}

void CWndChat::SetChatItems(int type) {
    // Waiting lines were queued for the earlier view and would otherwise appear again after the
    // replay.
    m_listPending.clear();
    m_bDroppingPending = false;
    CChatManager* chat = CChatManager::GetInstance();
    if (!chat) return;
    chat->SetChatType(type);
    // Channel 11 has no list of its own here: it reads list 0 and narrows it with the custom
    // filter.
    ChatList* list = chat->GetChatList(type == 11 ? 0 : type);
    if (list) {
        // A row's making may file lines (a toast copied to chat): walk a copy.
        const ChatList lines(*list);
        // The walk goes from the back of the list to the front, and AddListItem puts each new row
        // at the bottom, so the front line of the stored list ends up lowest.
        for (auto it = lines.rbegin(); it != lines.rend(); ++it) {
            const CHAT_ITEM& line = *it;
            if (type == 0 && !line.bAllList) continue;
            if (!IsVornLangFilter(line.nChatType, line.nLanguage)) continue;
            if (!chat->IsChatCustomFilter(m_nChannel, line.nChatType)) continue;
            if (UIChatItem* row = MakeRow(line)) AddListItem(row, 0, kRowGap);
        }
    }
    // The newest rows show.
    if (m_pList && m_pList->GetScroll()) m_pList->GetScroll()->SetContentOffset(Vec2(0, 0));
}

// Handles at most one line a frame, which spreads the cost of label making: 30 waiting lines need
// 30 frames. A line that a filter rejects uses up its frame too.
void CWndChat::ShowPendingLine() {
    if (m_listPending.empty()) return;
    // Copied and removed before the row is made, because making a row may queue further lines and
    // a reference into the queue would not outlive the removal.
    const CHAT_ITEM line = m_listPending.front();
    m_listPending.pop_front();
    if (m_listPending.empty()) m_bDroppingPending = false;
    CChatManager* chat = CChatManager::m_pInstance;
    if (!IsVornLangFilter(line.nChatType, line.nLanguage)) return;
    if (chat && !chat->IsChatCustomFilter(m_nChannel, line.nChatType)) return;
    // In channel 0 a link passes even when it is not marked for the full list.
    if (!line.bLink && !line.bAllList && m_nChannel == 0) return;
    if (UIChatItem* row = MakeRow(line)) AddListItem(row, 0, kRowGap);
}

// Shares the HUD box's rule so that both views hide the same languages.
bool CWndChat::IsVornLangFilter(int type, int languageValue) {
    return CUIChat::IsVornLangFilter(type, languageValue);
}

// Builds a row either from one link or from a prefix, a text and a name label, and returns null if
// a part cannot be made; callers then leave the line out. The row keeps its own copy of the tap
// data, so it does not depend on the stored line.
UIChatItem* CWndChat::MakeRow(const CHAT_ITEM& line) {
    UIChatItem* row = UIChatItem::create();
    if (!row) return nullptr;
    if (line.bLink) {
        plat::scene::Node* link = GetItemLink(line.strText, line.nLinkKind);
        if (!link) return nullptr;
        row->addChild(link);
        row->setContentSize(link->getContentSize());
    } else {
        plat::scene::Node* prefix = GetTextLabelNewApi(line.strPrefix, kFontSize, line.colour, 0, line.bMarkup);
        plat::scene::Node* name = GetNameLink(line.strName, kFontSize, line.colour);
        const float listWidth = m_pList ? m_pList->getContentSize().width : 0;
        const float prefixWidth = prefix ? prefix->getContentSize().width : 0;
        // The text contains the name as well, so that both wrap as one paragraph. With a list 400
        // wide and a prefix of 60 it wraps at 340. The lower bound of 1 matters because a width of
        // 0 or less would select the unwrapped label.
        plat::scene::Node* text = GetTextLabelNewApi(line.strName + line.strText, kFontSize, line.colour,
                                                     std::max(1.0f, listWidth - prefixWidth), line.bMarkup);
        if (!prefix || !name || !text) return nullptr;
        // The name is already drawn as part of the text; this label is transparent and serves as
        // the tap area over it.
        name->setOpacity(0);
        const float textHeight = text->getContentSize().height;
        text->setPosition(prefixWidth, 0);
        // Lines the name up with the first line of a wrapped text, y counting upwards: a text 54
        // high and a name 18 high give 38, and a prefix 18 high sits at 36.
        name->setPosition(prefixWidth, textHeight - name->getContentSize().height + 2);
        prefix->setPosition(0, textHeight - prefix->getContentSize().height);
        row->addChild(prefix);
        row->addChild(text);
        row->addChild(name);
        row->setContentSize(
            Size(prefixWidth + name->getContentSize().width + text->getContentSize().width, textHeight));
    }
    row->CopyLine(line);
    // CopyLine leaves the race out, and the popup for a tapped name needs it.
    row->m_nRace = line.nRace;
    row->m_strShown = line.bLink ? line.strText : line.strPrefix + line.strName + line.strText;
    return row;
}

// A low device gets a plain coloured label; otherwise the label is underlined and, except for kind
// 4, tinted green through its menu item.
plat::scene::Node* CWndChat::GetItemLink(const std::string& text, int linkKind) {
    const bool low = IsLowDevice();
    CLabel* label = low ? CFactoryControl::MakeLabel(text, Vec2(0, 0), 1, kFontSize, Vec2(0, 0), false, true)
                        : CFactoryControl::MakeLabel(text, Vec2(0, 0), 6, 0, Vec2(0, 0), false, true);
    if (!label) return nullptr;
    if (low)
        label->setColor(plat::core::Color3B(30, 144, 255));
    else
        CFactoryControl::MakeLabelBMDrawLine(label, Vec2(0, 2));
    CMenuEx* menu = TapMenu(label);
    if (menu && !low && linkKind != 4) menu->getChildren().front()->setColor(plat::core::Color3B(0, 255, 0));
    return menu;
}

// Wraps a label as item inside menu. OnItmeLinkClick climbs from item to menu to row, so the
// returned menu must be added directly to the row, with no node between. Item and menu take the
// label's size, which MakeRow uses for its layout.
CMenuEx* CWndChat::TapMenu(CLabel* label) {
    const Size size = label->getContentSize();
    plat::scene::MenuItemLabel* item =
        plat::scene::MenuItemLabel::create(label, [this](plat::core::Ref* sender) { OnItmeLinkClick(sender); });
    CMenuEx* menu = item ? CMenuEx::createWithItem(item) : nullptr;
    if (!menu) return nullptr;
    item->setAnchorPoint(Vec2(0, 0));
    item->setPosition(0, 0);
    item->setContentSize(size);
    menu->setPosition(0, 0);
    menu->setContentSize(size);
    return menu;
}

plat::scene::Node* CWndChat::GetNameLink(const std::string& name, int fontSize, const plat::core::Color3B& colour) {
    // An empty name becomes a space for the label, while the comparison with the player's name
    // below still uses the original.
    const std::string shown = name.empty() ? " " : name;
    CLabel* label =
        CFactoryControl::MakeLabel(shown, Vec2(0, 0), 1, static_cast<float>(fontSize), Vec2(0, 0), false, false);
    if (!label) return nullptr;
    label->setColor(colour);
    // The player's own lines have no name link.
    if (name == OwnName()) return label;
    return TapMenu(label);
}

// A positive width wraps the text at that width. With 0, as MakeRow passes for the prefix, the
// breaks come from GetLineBreak instead. The returned node carries the label's size, read after
// the emoji step so that a change made there counts.
plat::scene::Node* CWndChat::GetTextLabelNewApi(const std::string& text, int fontSize,
                                                const plat::core::Color3B& colour, float width, bool markup) {
    CLabel* label = width > 0 ? CFactoryControl::MakeLabel(text, Vec2(0, 2), 1, static_cast<float>(fontSize),
                                                           Size(width, 0), 0, 2, false, markup)
                              : CFactoryControl::MakeLabel(CScript::GetLineBreak(text, 20), Vec2(0, 2), 1,
                                                           static_cast<float>(fontSize), Vec2(0, 0), false, markup);
    plat::scene::Node* node = plat::scene::Node::create();
    if (!label || !node) return nullptr;
    node->addChild(label);
    if (CEmojiManager* emoji = CEmojiManager::GetInstance()) emoji->OnCheckEmojin(text, label, node, 0.6f);
    node->setContentSize(label->getContentSize());
    label->setColor(colour);
    return node;
}

// Puts the row at the front of both the control's item list and m_listRow, which must stay in
// step, then places the rows anew. Without a list view the row is not added anywhere.
void CWndChat::AddListItem(UIChatItem* row, float x, float gap) {
    if (!m_pList || !m_pList->GetListGroupView()) return;
    m_pList->GetListGroupView()->addChild(row);
    std::list<plat::scene::Node*>& rows = m_pList->GetItemlist();
    rows.push_front(row);
    m_listRow.push_front(row);
    // One row comes in per call, so testing for exactly one too many is enough. The oldest leaves
    // both lists before it is removed from its parent, as it may be destroyed there.
    if (m_listRow.size() == kMaxRows + 1) {
        UIChatItem* oldest = m_listRow.back();
        m_listRow.pop_back();
        rows.remove(oldest);
        oldest->removeFromParentAndCleanup(true);
    }
    // The newest at the bottom, older ones stacked upwards.
    float y = 0;
    float previous = 0;
    bool first = true;
    // With heights 20, 40 and 20 from the newest on and a gap of 5, the rows start at 0, 25 and
    // 70.
    for (UIChatItem* shown : m_listRow) {
        if (!first) y += previous + gap;
        first = false;
        shown->setPosition(x, y);
        previous = shown->getContentSize().height;
    }
    const Size listSize = m_pList->getContentSize();
    if (y > listSize.height) {
        if (CScrollControl* scroll = m_pList->GetScroll()) {
            // The bar is switched on at the first overflow and the flag holds until ClearChatList;
            // the layer size is updated at later rows as well.
            if (!m_bScrollBarShown)
                if (auto* bar = AsNode(scroll->GetScrollBar())) bar->setVisible(true);
            m_bScrollBarShown = true;
            scroll->SetLayerSize(Size(listSize.width, y));
        }
    }
}

// ---- Taps ---------------------------------------------------------------------------------------------

void CWndChat::OnItmeLinkClick(plat::core::Ref* sender) {
    // The sender is the menu item, its parent the menu and the parent of that the row. A break in
    // this chain ends the tap without effect.
    auto* item = dynamic_cast<plat::scene::Node*>(sender);
    plat::scene::Node* menu = item ? item->getParent() : nullptr;
    auto* row = dynamic_cast<UIChatItem*>(menu ? menu->getParent() : nullptr);
    if (!row) return;
    switch (row->m_nLinkKind) {
    case 3: {
        // An open popup is closed first, so a second tap on a name replaces it.
        if (CWndChatInterAction* open = CWndChatInterAction::GetInstance()) open->Delete();
        auto* popup =
            dynamic_cast<CWndChatInterAction*>(CFrameLayer::CreateSubFrame("CWndChatInterAction", this, true));
        if (!popup) return;
        const Vec2 at = g_uiResolution.GetUIPosition(popup->getContentSize());
        popup->setPosition(convertToNodeSpace(at));
        popup->SetUserInfo(row->m_strName, row->m_nRace);
        break;
    }
    case 1:
        if (CNetMsgItem* items = CNetMsgItem::GetInstance())
            items->SendItemToolTipInfo(row->m_idObj, static_cast<unsigned>(row->m_nItemId));
        break;
    case 2: {
        const CPropDestroyedSanctuary* table = CPropDestroyedSanctuary::GetInstance();
        const PropDestroyedSanctuary* sanctuary =
            table ? table->GetDestroyedSanctuaryZoneTextId(row->m_nZoneTextId) : nullptr;
        // The question is asked when the zone has no table entry, when its kind is 4, or when the
        // join check accepts the kind and there is a player. Without an installed check the other
        // kinds stop here.
        if (sanctuary && sanctuary->dungeonKind != 4 &&
            !(IsJoinDungeonFromChat(sanctuary->dungeonKind) && CUser2D::GetActiveUser()))
            return;
        // Copied out of the row because the answer comes later, and by then new lines may have
        // pushed the row out of the list.
        m_partyMatch.bTower = row->m_bTower;
        m_partyMatch.nPartyMatch = row->m_nPartyMatch;
        m_partyMatch.nZoneTextId = row->m_nZoneTextId;
        CWndAlert::OpenWindow(LocalText("파티매칭에 참여하시겠습니까?"), 3,
                              [this](CEvent* event) { OnPartyMatching(event); });
        break;
    }
    case 4:
        // The invitation is the low 32 bits of the object id: 0x100000005 gives 5.
        m_nDungeonInvite = static_cast<int>(static_cast<uint32_t>(row->m_idObj));
        CWndAlert::OpenWindow(LocalText("던전에 참여하시겠습니까?"), 3,
                              [this](CEvent* event) { SpecialDungeonInviteEnter(event); });
        break;
    default: break;
    }
}

void CWndChat::OnPartyMatching(CEvent* event) {
    if (!event || event->GetEventValue() != CWndAlert::ANSWER_YES) return;
    if (CNetMsgPartyMatch* match = CNetMsgPartyMatch::GetInstance())
        match->SendJoinPartyMatch(m_partyMatch.nPartyMatch, true, m_partyMatch.nZoneTextId);
}

void CWndChat::SpecialDungeonInviteEnter(CEvent* event) {
    if (!event || event->GetEventValue() != CWndAlert::ANSWER_YES) return;
    CUserAddInfo* info = CUserAddInfo::GetInstance();
    if (!info) return;
    // The callback gets its own copy, so it neither touches the window nor sees a later tap's
    // invitation.
    const int invitation = m_nDungeonInvite;
    // Outside a phasing zone the answer comes at once, on this event: without one nothing would be sent.
    CEvent now;
    info->MoveToZone(
        [invitation](CEvent* answer) {
            if (answer && answer->GetEventValue() == CWndAlert::ANSWER_YES) SendDungeonInviteEnterFromChat(invitation);
        },
        &now);
}

// Returns whether the id was handled, which OnButtonClick uses to decide if the base class gets
// the click. Tab ids are tried before the button table.
bool CWndChat::OnControlEventHandler(CEvent* event) {
    static const TapRow<CWndChat> kTaps[] = {
        {kSendId, &CWndChat::OnBnClickedSend},
        {kBlockId, &CWndChat::OnButton_Block},
        {kEmojiId, &CWndChat::OnButton_Emoji},
    };
    if (!event) return false;
    const int id = event->GetControlId();
    // The channel tabs show their channel.
    for (const TabOfType& entry : kTabs)
        if (entry.tab == id) {
            SetChatList(entry.type);
            return true;
        }
    return DispatchTap(this, event, kTaps);
}

void CWndChat::OnButton_Block() {
    OPEN_UIFRAME("CWndChatBlockPopUp", 0, true, true);
}

void CWndChat::OnButton_Emoji() {
    OPEN_UIFRAME("CWndChatEmoji", 0, true, true);
}

void CWndChat::OnButtonClick(plat::core::Ref* sender, int id) {
    CEvent event(id, sender, 0);
    if (!OnControlEventHandler(&event)) CFrameLayer::OnButtonClick(sender, id);
}

// ---- Typing and sending -------------------------------------------------------------------------------

std::string CWndChat::WhisperPrefix() const {
    // SetAddEditText searches the edit for exactly this text, so the wording and spacing must come
    // from this one place.
    CChatManager* chat = CChatManager::m_pInstance;
    return LocalText("%s님 에게 : ", chat ? chat->GetWhisperUserName().c_str() : "");
}

// True means the caller must stop: the player has been told and the edit emptied. A missing chat
// manager counts as a missing target.
bool CWndChat::WhisperTargetMissing() {
    CChatManager* chat = CChatManager::GetInstance();
    if (chat && !chat->GetWhisperUserName().empty()) return false;
    ShowChatToast(LocalText("ID를 입력하세요."));
    if (m_pEdit) m_pEdit->SetString("");
    return true;
}

// Takes over the manager's current target and shows its prefix in the edit. It runs when a target
// has been found and again after a whisper is sent, ready for the next one.
void CWndChat::SetWhisper() {
    CChatManager* chat = CChatManager::m_pInstance;
    m_bWhisper = true;
    m_strWhisperName = chat ? chat->GetWhisperUserName() : std::string();
    if (m_pEdit) m_pEdit->SetString(WhisperPrefix());
}

void CWndChat::OnEditBoxLinstner(CEvent* event) {
    if (!event || !m_pEdit) return;
    if (event->GetEventValue() == CEditControl::EVENT_BEGIN) {
        // The prefix is taken out while the player types, so that the text read at return is the
        // content alone.
        if (m_nChannel == 2) {
            m_pEdit->SetString("");
            if (plat::input::EditBox* box = m_pEdit->GetEditBox()) box->setPlaceHolder("");
        }
        return;
    }
    if (event->GetEventValue() != CEditControl::EVENT_RETURN) return;
    std::string text = m_pEdit->GetString();
    // Lines starting with a slash are left unmasked, as is any text under publisher code 5. The
    // test for empty text has to precede the look at its first character.
    if (ConfiguredPublisherCode() != 5 && !text.empty() && text[0] != '/')
        if (CTargetPublisher* publisher = CTargetPublisher::GetInstance()) {
            publisher->ReplaceIlligalTextToBlind(text, '*');
            m_pEdit->SetString(text);
        }
    if (m_nChannel != 2) return;
    if (plat::input::EditBox* box = m_pEdit->GetEditBox()) box->setPlaceHolder(LocalText("내용 입력"));
    if (WhisperTargetMissing()) return;
    // The content is stored before the prefix joins it in the edit, since sending a whisper uses
    // this copy.
    m_strWhisperContent = text;
    m_pEdit->SetString(WhisperPrefix() + text);
}

void CWndChat::OnBnClickedSend() {
    CUser2D* player = CUser2D::GetActiveUser();
    if (player && player->IsInvisible()) {
        ShowChatToast(LocalText("옵저버 상태에서는 채팅을 할 수 없습니다."));
        return;
    }
    const int type = m_nChannel;
    std::string text = m_pEdit ? m_pEdit->GetString() : std::string();
    // The text was read just before; clearing here means that a line PrepareChatLine refuses does
    // not stay in the edit.
    if (m_pEdit) m_pEdit->SetString("");
    if (!PrepareChatLine(type, text)) return;
    if (type != 2) {
        SendChatLine(type, text);
        return;
    }
    CChatManager* chat = CChatManager::GetInstance();
    if (!chat) return;
    // Sends the stored content, because the edit text also carries the prefix. With nothing
    // stored, no whisper goes out.
    if (!m_strWhisperContent.empty()) ParseChatLine(chat->GetWhisperChatContent(m_strWhisperContent).c_str(), 128);
    SetWhisper();
    // Without this, pressing send again would repeat the last whisper.
    m_strWhisperContent.clear();
    if (CTargetPublisher* publisher = CTargetPublisher::GetInstance()) publisher->RecordSendChatTime(2);
}

// Appends an emoji code to the typed text. The limit counts characters rather than bytes, and in a
// whisper the visible prefix counts towards it.
void CWndChat::SetAddEditText(const std::string& code) {
    if (!m_pEdit) return;
    const std::string typed = m_pEdit->GetString();
    if (static_cast<size_t>(GetStringLengthForUTF8(typed + code)) > kMaxEditChars) {
        ShowChatToast(LocalText("입력 글자 제한 50자를 넘었습니다."));
        return;
    }
    CChatManager* chat = CChatManager::GetInstance();
    if (!chat || chat->GetChatType() != 2) {
        m_pEdit->SetString(typed + code);
        return;
    }
    if (WhisperTargetMissing()) return;
    const std::string prefix = WhisperPrefix();
    std::string content = typed;
    // If the edit shows the prefix followed by "hi" and the code is ":)", the content becomes
    // "hi:)" and the prefix is put back once. If no prefix is found, the whole text is content.
    const size_t at = content.find(prefix);
    if (at != std::string::npos) content.erase(at, prefix.size());
    m_strWhisperContent = content + code;
    m_pEdit->SetString(prefix + m_strWhisperContent);
}

// ---- Hooks --------------------------------------------------------------------------------------------

IMPLEMENT_REGISTERED_SLOT(DungeonJoinCheck, s_pfnJoinCheck, SetDungeonJoinCheck)
IMPLEMENT_REGISTERED_SLOT(DungeonInviteSender, s_pfnInviteSender, SetDungeonInviteSender)

bool IsJoinDungeonFromChat(int kind) {
    // Answers false while no check is installed.
    return s_pfnJoinCheck && s_pfnJoinCheck(kind);
}

void SendDungeonInviteEnterFromChat(int invitation) {
    if (!s_pfnInviteSender) {
        CLogText::LogMobile(plat::core::kInfo, "chat: no dungeon to enter invitation %d; nothing sent", invitation);
        return;
    }
    s_pfnInviteSender(invitation);
}

// ---- Installed by the floor list.
void InstallWndChat() {
    // The game connection's whisper check and slot alert reach the chat windows; a reset forgets the
    // unsent text.
    SetWhisperTargetFoundHook([] {
        if (CWndChat* window = CWndChat::GetInstance()) window->SetWhisper();
        if (CWndChatWishper::GetInstance()) CRootLayer::GetInstance()->DeleteFrame("CWndChatWishper");
    });
    SetCloseChatWindowHook([] {
        if (CWndChat::GetInstance()) CRootLayer::GetInstance()->DeleteFrame("CWndChat");
    });
    // Runs after the windows have closed, because a closing chat window writes its unsent text in
    // onExit and would undo an earlier clearing.
    CRootLayer::AddResetStep(CRootLayer::RESET_AFTER_WINDOWS, [] { CWndChat::m_unsedMessage.clear(); });
    INSTALL_FRAME_WINDOW(CWndChat, CWndChat::kFrameId);
}

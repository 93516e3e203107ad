/*
 * Shows the newest chat lines of one channel in a small box on the HUD and takes the player's
 * typed lines. Lines wait in m_listPending, filled by AddChatItem and SetChatItems, until OnUpdate
 * has ShowPendingLines turn them into rows. m_nChannel decides which lines are accepted, and
 * SetChatItems changes it together with the combo and the rows. Typing starts at an invisible
 * opener, moves to the input bar and ends in OnBnClickedSend. The box joins the chat manager's
 * views at the end of Build and leaves them in its destructor.
 */
#include "social/UIChat.h"

#include "menus/WndConvenientMenu.h"
#include "menus/WndNoticeAttackpower.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <new>

#include "core/LogText.h"
#include "core/PrefixPath.h"
#include "core/ResourcePath.h"
#include "data/LocalText.h"
#include "edition/TargetPlatform.h"
#include "edition/TargetPublisher.h"
#include "maps/HUDLayer.h"
#include "messages/NetGameHooks.h"
#include "net/ChatSpeaker.h"
#include "net/NetChatting.h"
#include "platform/scene/actions.h"
#include "platform/scene/clipping_node.h"
#include "platform/scene/draw_node.h"
#include "platform/scene/sprite.h"
#include "platform/store/user_default.h"
#include "shell/Config.h"
#include "shell/Resolution.h"
#include "shell/SystemNotice.h"
#include "social/ChatSend.h"
#include "social/EmojiManager.h"
#include "social/WndChat.h"
#include "ui/ButtonControl.h"
#include "ui/ComboControl.h"
#include "ui/EditControl.h"
#include "ui/Event.h"
#include "ui/FactoryControl.h"
#include "ui/Label.h"
#include "ui/MenuEx.h"
#include "ui/RootLayer.h"
#include "world/User2D.h"
#include "world/UserAddInfo.h"
#include "world/World.h"
#include "world/Zone2D.h"

using plat::core::Size;
using plat::core::Vec2;

// Both pointers name the same box: create sets them together and ClearInstance clears them
// together.
CUIChat* CUIChat::m_pInstance = nullptr;
CUIChat* CUIChatInstance = nullptr;

namespace {

// The destructor unschedules by this key, so it has to be the one Build schedules with.
constexpr const char* kUpdateKey = "CUIChat::OnUpdate";
constexpr float kBackWidth = 390;
constexpr float kBackHeight = 102;
constexpr float kStripHeight = 34;

std::string Gui(const std::string& file) {
    return MakePathWithDir(PrefixPath::gui, file);
}

// These are the types the combo can offer. SetChatItems turns any other type, 1 for example, into
// channel 0.
bool IsChannel(int type) {
    return type == 0 || type == 3 || type == 4 || type == 6 || type == 12 || type == 13;
}

// False as well while there is no world or no active zone.
bool InBibleWar() {
    CWorld* world = CWorld::m_pInstance;
    CZone2D* zone = world ? world->GetActZone() : nullptr;
    return zone && zone->IsBibleWar();
}

bool IsNotchedScreen() {
    CTargetPlatform* platform = CTargetPlatform::GetInstance();
    return platform && platform->IsIphoneX();
}

// The configured edition's code (5 is the edition with the longer line and no masking of typed lines).
int ConfiguredPublisherCode() {
    CConfig* config = CConfig::m_pInstance;
    return config ? static_cast<int>(config->m_eIPTarget) : 0;
}

} // namespace

// ---- Rows ---------------------------------------------------------------------------------------------

UIChatItem* UIChatItem::create() {
    return plat::core::createAutoreleased<UIChatItem>();
}

// Takes what identifies the line and its link. The text, colour and language are not copied;
// MakeRow keeps the joined text in m_strShown.
void UIChatItem::CopyLine(const CHAT_ITEM& line) {
    m_nChatType = line.nChatType;
    m_nLinkKind = line.nLinkKind;
    m_idObj = line.idObj;
    m_nPartyMatch = line.nPartyMatch;
    m_nItemId = line.nItemId;
    m_bTower = line.bTower;
    m_nZoneTextId = line.nZoneTextId;
    m_strName = line.strName;
    m_strPrefix = line.strPrefix;
}

// ---- Life ---------------------------------------------------------------------------------------------

CUIChat* CUIChat::create(plat::scene::Node* hud) {
    CUIChat* box = new (std::nothrow) CUIChat;
    if (!box) return nullptr;
    // Set before Build runs, so code called from there already finds the box. A failure clears
    // both pointers before the delete, so neither is left on a dead object.
    m_pInstance = CUIChatInstance = box;
    if (!box->init() || !box->Build(hud)) {
        ClearInstance();
        delete box;
        return nullptr;
    }
    // Handed to the autorelease pool only after success: the failure path deletes the box itself,
    // and a pooled box would then be released a second time.
    box->autorelease();
    return box;
}

void CUIChat::ClearInstance() {
    m_pInstance = nullptr;
    CUIChatInstance = nullptr;
}

CUIChat::~CUIChat() {
    unschedule(kUpdateKey);
    // The manager holds the box as a view and would otherwise go on sending lines to a destroyed
    // object.
    if (CChatManager* chat = CChatManager::m_pInstance) chat->RemoveView(this);
    // The bar goes with the HUD; it may be going right now, so it is only cut off from the box.
    if (m_pInputBar) {
        // The bar's handler captures this box. An empty one takes its place because the bar can
        // outlive the box on the HUD layer, and the release below pays back the retain in Build.
        m_pInputBar->SetEventTarget([](CEvent*) {});
        m_pInputBar->setVisible(false);
        m_pInputBar->release();
    }
    // If a newer box has already taken over the pointers, they stay with it.
    if (m_pInstance == this) ClearInstance();
}

// Fails only when the container or the clipping node cannot be made. The other parts may be
// missing, which is why their pointers are tested wherever they are used.
bool CUIChat::Build(plat::scene::Node* hud) {
    SetFrameId(kFrameId);
    setTag(kFrameId);
    // Background and the clipped rows over it.
    if ((m_pBack = CFactoryControl::MakeSprite(Gui("ui_chat/ui_chat.png"), Vec2(0, 0), Vec2(0, 0)))) {
        m_pBack->setContentSize(Size(kBackWidth, kBackHeight));
        m_pBack->setOpacity(150);
        addChild(m_pBack, 0);
    }
    m_pContainer = plat::scene::Node::create();
    m_pClip = plat::scene::ClippingNode::create();
    if (!m_pContainer || !m_pClip) return false;
    m_pContainer->setPosition(10, 2);
    m_pClip->setContentSize(Size(kBackWidth, kBackHeight));
    m_pClip->setAnchorPoint(Vec2(0, 0));
    m_pClip->setPosition(0, 0);
    if (plat::scene::DrawNode* stencil = plat::scene::DrawNode::create()) {
        // The stencil covers exactly the background, so tall rows that reach above the box are cut
        // off at its top edge.
        stencil->drawSolidRect(Vec2(0, 0), Vec2(kBackWidth, kBackHeight), plat::core::Color4F(1, 1, 1, 1));
        m_pClip->setStencil(stencil);
    }
    m_pClip->addChild(m_pContainer);
    addChild(m_pClip);
    setContentSize(Size(kBackWidth, kBackHeight));

    // A touch on the box opens the chat window; the strip above it only swallows touches.
    if (CMenuEx* touch = CFactoryControl::MakeBlockTouchLayer(Size(kBackWidth, kBackHeight), this, kBoxTouchId))
        addChild(touch, -1);
    if (CMenuEx* strip = CFactoryControl::MakeBlockTouchLayer(Size(kBackWidth, kStripHeight), nullptr, -1)) {
        strip->setPosition(0, kBackHeight);
        addChild(strip, -1);
    }
    // Home is the unfolded place: centred, 4 above the HUD's bottom. With the centre at x 640 the
    // box starts at 640 - 195 = 445. Fold and Unfold both work from this point.
    const Vec2 centre = g_hudResolution.GetCenter();
    m_home = Vec2(centre.x - kBackWidth / 2, static_cast<float>(g_hudResolution.GetBottom()) + 4);
    setPosition(m_home);
    schedule([this](float dt) { OnUpdate(dt); }, kUpdateKey);

    MakeCombo(Vec2(44, 11));
    const float comboWidth = m_pCombo ? m_pCombo->getContentSize().width : 78;
    auto button = [this](const char* image, float x, int id) {
        CButtonControl* made = CFactoryControl::MakeButtonControl(this, "", std::string("main_ui/chat/") + image,
                                                                  Vec2(x, kBackHeight), id, nullptr, Vec2(0, 0), 0);
        if (made) addChild(made);
        return made;
    };
    // The buttons stand side by side after the combo. With the fallback sizes, a combo of 78 and a
    // step of 34, they start at 78, 112 and 146. Fold and unfold share the last place since one of
    // them is hidden at any time.
    CButtonControl* emoji = button("mainui_chatalarm_chat_icon01.png", comboWidth, kEmojiId);
    const float step = emoji ? emoji->getContentSize().width : 34;
    button("mainui_chatalarm_chat_icon02.png", comboWidth + step, kBlockId);
    m_pFold = button("mainui_chatalarm_chat_icon04.png", comboWidth + 2 * step, kFoldId);
    m_pUnfold = button("mainui_chatalarm_chat_icon05.png", comboWidth + 2 * step, kUnfoldId);
    const Vec2 foldAt = m_pFold ? m_pFold->getPosition() : Vec2(comboWidth + 2 * step, kBackHeight);
    const Size foldSize = m_pFold ? m_pFold->getContentSize() : Size(step, kStripHeight);
    const Vec2 chatAt(foldAt.x - foldSize.width, foldAt.y);
    if ((m_pChatButton = CFactoryControl::MakeSprite(Gui("main_ui/chat/chat_btn.png"), chatAt, Vec2(0, 0))))
        addChild(m_pChatButton, 1);

    // The opener: an invisible edit over the chat button whose editing brings up the input bar.
    if ((m_pOpener = CFactoryControl::MakeEditControl(this, "", "ui_edit_box1.png", chatAt, kEditId, foldSize, nullptr,
                                                      Vec2(0, 0), 0))) {
        m_pOpener->SetEditType(1, 0);
        // Hidden by opacity, part by part, because the opener still has to take the touch.
        // setVisible is kept for putting it out of use, as on channel 6.
        m_pOpener->setOpacity(0);
        if (m_pOpener->GetBackImage()) m_pOpener->GetBackImage()->setOpacity(0);
        if (m_pOpener->GetMirrorLabel()) m_pOpener->GetMirrorLabel()->setOpacity(0);
        m_pOpener->m_bTypingVisible = false;
        m_pOpener->SetEventTarget([this](CEvent* event) { OnEditBoxTouchLinstner(event); });
        addChild(m_pOpener, 2);
    }
    // The input bar spans the HUD and lives on the HUD layer, over everything.
    const Vec2 leftBottom = g_hudResolution.GetLeftBottom();
    if ((m_pInputBar = CFactoryControl::MakeEditControl(this, "내용입력", "icon_login_editbox.png", leftBottom, kEditId,
                                                        Size(static_cast<float>(g_hudResolution.GetWidth()), 40),
                                                        nullptr, Vec2(0, 0), 0))) {
        // The bar's parent is the HUD and not this box, so the box holds its own reference to keep
        // the pointer valid if the HUD drops the bar first.
        m_pInputBar->retain();
        m_pInputBar->SetEditType(1, ConfiguredPublisherCode() == 5 ? 140 : 70);
        m_pInputBar->SetEventTarget([this](CEvent* event) { OnEditBoxLinstner(event); });
        m_pInputBar->setVisible(false);
        if (hud) hud->addChild(m_pInputBar, 999);
    }
    SetChatItems(0);
    CUserAddInfo* info = CUserAddInfo::GetInstance();
    // Restores the state that Fold or Unfold last stored, without the slide. Missing user info
    // counts as folded.
    if (info && info->m_bChatBoxOpen) {
        if (m_pFold) m_pFold->setVisible(true);
        if (m_pUnfold) m_pUnfold->setVisible(false);
        setPosition(m_home);
        SetContainerY(IsNotchedScreen() ? 36 : 2);
    } else {
        if (m_pFold) m_pFold->setVisible(false);
        if (m_pUnfold) m_pUnfold->setVisible(true);
        // Folding lowers the box by 102 - 36 = 66, or 102 - 76 = 26 on a notched screen. Raising
        // the rows to 66 inside the box keeps the newest line in the part that still shows.
        setPosition(m_home.x, m_home.y - (kBackHeight - (IsNotchedScreen() ? 76 : 36)));
        SetContainerY(66);
    }
    // Comes last, so the manager never holds a box whose building failed or is half done.
    if (CChatManager* chat = CChatManager::GetInstance()) chat->AddView(this);
    return true;
}

void CUIChat::SetContainerY(float y) {
    if (m_pContainer) m_pContainer->setPosition(m_pContainer->getPosition().x, y);
}

// ---- The channel combo --------------------------------------------------------------------------------

void CUIChat::MakeCombo(const Vec2& iconAt) {
    m_pCombo = CFactoryControl::MakeComboControl(this, "", "main_ui/chat/butt_mainui_chat.png", Vec2(0, kBackHeight),
                                                 kComboId, Size(78, kStripHeight), nullptr, Vec2(0, 0), 0);
    if (!m_pCombo) return;
    addChild(m_pCombo, 1);
    if (plat::scene::Sprite* icon =
            CFactoryControl::MakeSprite(Gui("main_ui/chat/icon_mainui_chat.png"), iconAt, Vec2(0, 0)))
        m_pCombo->addChild(icon, 1);
    SetComboBox(m_nChannel);
}

void CUIChat::SetComboBox(int type) {
    if (!m_pCombo) return;
    // The numbers are chat types, not places in the list: the second entry selects 13. The
    // selection is handed to SetChatItems as a type, so each number here must also be known to
    // IsChannel.
    std::vector<CComboBoxInfo> entries = {{0, LocalText("월드")},
                                          {13, LocalText("종족")},
                                          {3, LocalText("파티")},
                                          {4, LocalText("길드")},
                                          {6, LocalText("시스템")}};
    if (InBibleWar()) entries.push_back({12, LocalText("성서전")});
    m_pCombo->SetComboTextEx(entries);
    m_pCombo->SetFontSize(17);
    m_pCombo->SetComboListEx();
    m_pCombo->GrowTouchRectWithRect(55, 12, 10, 10);
    m_pCombo->SetEventTarget([this](CEvent* event) { OnComboBoxLinstner(event); });
    if (plat::scene::MenuItemImage* arrow = m_pCombo->GetComboBtn()) arrow->setOpacity(0);
    m_pCombo->SetSelectWithIndexEx(type);
}

void CUIChat::UpdateComboBox() {
    if (m_pCombo) m_pCombo->removeFromParentAndCleanup(true);
    // Cleared at once because the removed combo may be gone and MakeCombo can fail, which leaves
    // the box without one.
    m_pCombo = nullptr;
    MakeCombo(Vec2(55, 11));
    // Follows MakeCombo because entry 12 exists only in a combo made inside a bible war zone.
    // Entering one switches to 12 and leaving it while on 12 goes back to 0; otherwise the channel
    // and its rows stay.
    if (InBibleWar())
        SetChatItems(12);
    else if (m_nChannel == 12)
        SetChatItems(0);
}

void CUIChat::OnComboBoxLinstner(CEvent*) {
    if (!m_pCombo) return;
    // Has to run before the opener is set below, since it updates m_nChannel. Channel 6 can be
    // read but not typed in, so the opener disappears there.
    SetChatItems(m_pCombo->GetCurSelectIndex());
    if (m_pInputBar) m_pInputBar->setVisible(false);
    if (m_pOpener) m_pOpener->setVisible(m_nChannel != 6);
}

int CUIChat::GetSendType() const {
    // Without a combo the channel being shown is also the one sent to.
    return m_pCombo ? m_pCombo->GetCurSelectIndex() : m_nChannel;
}

// ---- Lines --------------------------------------------------------------------------------------------

void CUIChat::AddChatItem(const CHAT_ITEM& line, int type) {
    // Channel 0 queues lines of any type; another channel takes its own type alone. On channel 3 a
    // line of type 4 is dropped here. Language and custom filters are left to ShowPendingLines.
    if (type == m_nChannel || m_nChannel == 0) m_listPending.push_back(line);
}

void CUIChat::AddChatItem(const CHAT_ITEM& line) {
    AddChatItem(line, line.nChatType);
}

void CUIChat::SetChatItems(int type) {
    CChatManager* chat = CChatManager::GetInstance();
    // The manager gets the type as asked for, before an unknown one falls back to channel 0 below.
    if (chat) chat->SetChatType(type);
    m_nChannel = IsChannel(type) ? type : 0;
    // The channel's stored lines are read again below, so lines still waiting would appear twice
    // or belong to the old channel.
    m_listPending.clear();
    ClearChatList();
    if (m_pOpener) m_pOpener->SetString("");
    if (m_pCombo) m_pCombo->SetSelectWithIndexEx(m_nChannel);
    ChatList* list = chat ? chat->GetChatList(m_nChannel) : nullptr;
    if (!list) return;
    m_listPending.reserve(list->size());
    // Walked from the back because the queue must run from oldest to newest: ShowPendingLines
    // takes the newest lines from its end.
    for (auto it = list->rbegin(); it != list->rend(); ++it) {
        const CHAT_ITEM& line = *it;
        if (type == 0 && !line.bAllList) continue;
        if (!IsVornLangFilter(line.nChatType, line.nLanguage)) continue;
        if (!chat->IsChatCustomFilter(m_nChannel, line.nChatType)) continue;
        AddChatItem(line);
    }
}

void CUIChat::ClearChatList() {
    // Ends a slide of the box itself. The fades belong to the rows and end with the cleanup below,
    // so no EraseActionEnd comes for a row that was cleared.
    stopAllActions();
    m_listRow.clear();
    if (m_pContainer) m_pContainer->removeAllChildrenWithCleanup(true);
}

void CUIChat::OnUpdate(float) {
    ShowPendingLines();
}

void CUIChat::ShowPendingLines() {
    if (m_listPending.empty()) return;
    // A row's making may add lines (a toast copied to chat): take the queue first.
    std::vector<CHAT_ITEM> pending;
    pending.swap(m_listPending);
    // Every row beyond the newest five would push the oldest out at once: rows are made from the newest
    // line back until five are made (a line left out or a row that cannot be made takes no place), then
    // added oldest first, as if every line had been added in turn.
    CChatManager* chat = CChatManager::m_pInstance;
    UIChatItem* made[kShownRows];
    size_t count = 0;
    for (auto it = pending.rbegin(); it != pending.rend() && count < kShownRows; ++it) {
        const CHAT_ITEM& line = *it;
        // The filters are applied here too, since lines that come straight through AddChatItem
        // have not passed them and the settings may have changed while a line waited.
        if (!IsVornLangFilter(line.nChatType, line.nLanguage)) continue;
        if (chat && !chat->IsChatCustomFilter(m_nChannel, line.nChatType)) continue;
        if (!line.bAllList && m_nChannel == 0) continue;
        if (UIChatItem* row = MakeRow(line)) made[count++] = row;
    }
    for (size_t i = count; i-- > 0;) AddListItem(made[i], made[i]->m_nLinkKind == 2 || made[i]->m_nLinkKind == 4);
    // The queue keeps its room for the next switch unless lines came in meanwhile.
    if (m_listPending.empty()) {
        pending.clear();
        m_listPending.swap(pending);
    }
}

// Joins prefix, name and text with nothing between them, so any spacing has to be in the parts.
// Null when the label or the row cannot be made; the caller then tries an older line instead.
UIChatItem* CUIChat::MakeRow(const CHAT_ITEM& line) {
    std::string shown = line.strPrefix + line.strName + line.strText;
    plat::scene::Node* label = GetTextLabelNewApi(shown, m_nFontSize, line.colour, line.bLink, line.bMarkup);
    UIChatItem* row = label ? UIChatItem::create() : nullptr;
    if (!row) return nullptr;
    row->addChild(label);
    row->CopyLine(line);
    row->m_strShown = std::move(shown);
    row->setContentSize(label->getContentSize());
    return row;
}

plat::scene::Node* CUIChat::GetTextLabelNewApi(const std::string& text, int fontSize, const plat::core::Color3B& colour,
                                               bool isLink, bool markup) {
    // A fixed width of 370 makes long lines wrap inside the 390 wide box, and height 0 leaves the
    // height to the text.
    const Size box(370, 0);
    // Links ignore the line's colour and skip the emoji pass. Low devices get an ordinary label
    // tinted blue, others the label with a line drawn under it.
    if (isLink) {
        CConfig* config = CConfig::m_pInstance;
        const bool low = config && config->IsLowDevice();
        CLabel* label = CFactoryControl::MakeLabel(text, Vec2(0, 0), low ? 1 : 6,
                                                   low ? static_cast<float>(fontSize) : 0, box, 0, 2, false, markup);
        if (!label) return nullptr;
        label->setContentSize(label->getContentSize());
        if (low)
            label->setColor(plat::core::Color3B(30, 144, 255));
        else
            CFactoryControl::MakeLabelBMDrawLine(label, Vec2(0, 2));
        return label;
    }
    CLabel* label =
        CFactoryControl::MakeLabel(text, Vec2(0, 0), 1, static_cast<float>(fontSize), box, 0, 2, false, markup);
    plat::scene::Node* node = plat::scene::Node::create();
    if (!label || !node) return nullptr;
    node->addChild(label);
    if (CEmojiManager* emoji = CEmojiManager::GetInstance()) emoji->OnCheckEmojin(text, label, node, 0.5f);
    label->setColor(colour);
    // Measured after the emoji pass has worked on the label, because SortList stacks the rows by
    // this height.
    node->setContentSize(label->getContentSize());
    return node;
}

void CUIChat::AddListItem(UIChatItem* row, bool erase) {
    if (!m_pContainer) return;
    m_pContainer->addChild(row);
    // The front of the list is the newest row, which SortList relies on both for placing rows and
    // for choosing the one to drop.
    m_listRow.push_front(row);
    SortList();
    if (!erase) return;
    // The callback holds plain pointers to the box and the row. That works because a row's actions
    // are stopped whenever it is taken out, so the callback cannot run for a removed row.
    row->runAction(plat::scene::Sequence::create(
        plat::scene::DelayTime::create(kLinkFadeDelay), plat::scene::FadeOut::create(0.5f),
        plat::scene::CallFunc::create([this, row] { EraseActionEnd(row); }), nullptr));
}

void CUIChat::SortList() {
    // AddListItem calls this after each row it adds, so the list is never more than one over the
    // limit and a test for equality is enough.
    if (m_listRow.size() == kShownRows + 1) {
        UIChatItem* oldest = m_listRow.back();
        m_listRow.pop_back();
        oldest->stopAllActions();
        oldest->removeFromParentAndCleanup(true);
    }
    // Stacks upwards from the newest row at the bottom. Heights are cut to whole numbers: rows
    // 20.6 and 41.2 high put the first three rows at 0, 20 and 61.
    float y = 0;
    for (UIChatItem* row : m_listRow) {
        row->setPosition(5, y);
        y += std::trunc(row->getContentSize().height);
    }
}

void CUIChat::EraseActionEnd(UIChatItem* row) {
    // Looked up first, so that a row no longer in the list is left alone.
    const auto found = std::find(m_listRow.begin(), m_listRow.end(), row);
    if (found != m_listRow.end()) {
        m_listRow.erase(found);
        // Removed after this call: the action that called it belongs to the row.
        row->retain();
        row->stopAllActions();
        row->removeFromParentAndCleanup(true);
        row->autorelease();
    }
    // Closes the gap the erased row leaves.
    SortList();
}

// ---- Controls -----------------------------------------------------------------------------------------

bool CUIChat::OnControlEventHandler(CEvent* event) {
    static const TapRow<CUIChat> kTaps[] = {
        {kEmojiId, &CUIChat::OnButton_Emoji},
        {kBlockId, &CUIChat::OnButton_Block},
        {kFoldId, &CUIChat::Fold},
        {kUnfoldId, &CUIChat::Unfold},
    };
    return DispatchTap(this, event, kTaps);
}

void CUIChat::OnButtonClick(plat::core::Ref*, int id) {
    // Holds a row for the box touch that the tap table above lacks: the touch layer made in Build
    // reports its id through this method.
    static const TapRow<CUIChat> kPresses[] = {
        {kBoxTouchId, &CUIChat::OnButton_BoxTouch},
        {kEmojiId, &CUIChat::OnButton_Emoji},
        {kBlockId, &CUIChat::OnButton_Block},
        {kFoldId, &CUIChat::Fold},
        {kUnfoldId, &CUIChat::Unfold},
    };
    DispatchTap(this, id, kPresses);
}

void CUIChat::OnButton_BoxTouch() {
    if (CRootLayer* root = CRootLayer::GetInstance()) root->OpenUIFrame("CWndChat", 3, true, true);
}

void CUIChat::OnButton_Emoji() {
    OPEN_UIFRAME("CWndChatEmoji", 0, true, true);
}

void CUIChat::OnButton_Block() {
    OPEN_UIFRAME("CWndChatBlockPopUp", 0, true, true);
}

void CUIChat::OnCommand(plat::core::Ref* sender) {
    CFrameLayer::OnCommand(sender);
    // Using any other control closes an open popup. The combo's own button is kept apart, since
    // closing here would shut the list it has just opened.
    if (!m_pCombo || sender != m_pCombo->GetComboBtn())
        ClosePopupMenu();
    else if (m_pCombo->IsVisibleComboList())
        ApplyPopupMenu(0);
}

void CUIChat::OnClosePopupMenu() {
    if (m_pCombo) m_pCombo->CloseComboList();
}

void CUIChat::Fold() {
    // Stops an unfolding slide that is still running, which would otherwise carry the box back up
    // after it has been placed.
    stopAllActions();
    if (m_pFold) m_pFold->setVisible(false);
    if (m_pUnfold) m_pUnfold->setVisible(true);
    // The same offsets as the folded branch of Build; the two have to change together, or the box
    // would sit elsewhere after it is made anew.
    setPosition(m_home.x, m_home.y - (kBackHeight - (IsNotchedScreen() ? 76 : 36)));
    if (CUserAddInfo* info = CUserAddInfo::GetInstance()) info->m_bChatBoxOpen = false;
    SetContainerY(66);
}

void CUIChat::Unfold() {
    stopAllActions();
    if (m_pFold) m_pFold->setVisible(true);
    if (m_pUnfold) m_pUnfold->setVisible(false);
    // The box slides home in a tenth of a second, while the buttons, the stored state and the
    // rows' height change at once.
    runAction(plat::scene::MoveTo::create(0.1f, m_home));
    if (CUserAddInfo* info = CUserAddInfo::GetInstance()) info->m_bChatBoxOpen = true;
    SetContainerY(IsNotchedScreen() ? 36 : 2);
}

// ---- Typing and sending -------------------------------------------------------------------------------

void CUIChat::OnEditBoxTouchLinstner(CEvent* event) {
    // Only the start of editing counts. The opener then hides until the line is sent, when
    // OnEditBoxLinstner shows it again.
    if (!event || event->GetEventValue() != CEditControl::EVENT_BEGIN || !m_pInputBar) return;
    m_pInputBar->setVisible(true);
    if (m_pOpener) m_pOpener->setVisible(false);
    // The keyboard comes up on the input bar once it shows.
    scheduleOnce(
        [this](float) {
            if (m_pInputBar && m_pInputBar->GetEditBox()) m_pInputBar->GetEditBox()->touchDownAction();
        },
        0.15f, "CUIChat::SwichEditBox");
}

void CUIChat::OnEditBoxLinstner(CEvent* event) {
    if (!event || event->GetEventValue() != CEditControl::EVENT_RETURN || !m_pInputBar) return;
    std::string text = m_pInputBar->GetString();
    // Lines starting with "/" are commands and skip the masking, which could change their words.
    // Edition 5 skips it for all lines.
    if (ConfiguredPublisherCode() != 5 && !text.empty() && text[0] != '/')
        if (CTargetPublisher* publisher = CTargetPublisher::GetInstance())
            publisher->ReplaceIlligalTextToBlind(text, '*');
    // The send may close the HUD: keep the box until it returns.
    retain();
    OnBnClickedSend(text.c_str());
    if (m_pOpener && m_pOpener->GetEditBox())
        m_pOpener->GetEditBox()->setFontColor(plat::core::Color4B(0, 122, 255, 255));
    m_pInputBar->SetString("");
    m_pInputBar->setVisible(false);
    if (m_pOpener) m_pOpener->setVisible(true);
    // May destroy the box if the send has closed the HUD, so no member may be touched after it.
    release();
}

void CUIChat::OnBnClickedSend(const char* typed) {
    CUser2D* player = CUser2D::GetActiveUser();
    // An invisible player gets a notice in place of sending, and the typed line is dropped.
    if (player && player->IsInvisible()) {
        ShowChatToast(LocalText("옵저버 상태에서는 채팅을 할 수 없습니다."));
        if (m_pOpener) m_pOpener->SetString("");
        return;
    }
    if (m_pOpener) m_pOpener->SetString("");
    const int type = GetSendType();
    std::string text = typed ? typed : "";
    // The line is dropped when the preparation refuses it.
    if (!PrepareChatLine(type, text)) return;
    SendChatLine(type, text);
}

// True means the line may be shown. Outside publisher 4 every line passes. There, without an
// active player nothing does, and language 0 passes for any type. With a stored choice of 2, a
// line of language 2 passes if its type is 1 but not if it is 3.
bool CUIChat::IsVornLangFilter(int type, int languageValue) {
    CConfig* config = CConfig::m_pInstance;
    if (!config || config->GetPublisher() != 4) return true;
    CUser2D* player = CUser2D::GetActiveUser();
    if (!player) return false;
    if (languageValue == 0) return true;
    char key[64];
    // The user id in the key gives each character's user a choice of their own on a shared device;
    // with nothing stored the choice is 1.
    std::snprintf(key, sizeof(key), "vorn_chat_langfilter_%llu", static_cast<unsigned long long>(player->GetUserId()));
    plat::store::UserDefault* store = plat::store::UserDefault::getInstance();
    const int wanted = store ? store->getIntegerForKey(key, 1) : 1;
    return wanted == languageValue && type == 1;
}

// ---- Installed by the floor list.
void InstallUIChat() {
    // The HUD makes the chat box with its own elements, at z -2, and forgets it when it goes.
    CHUDLayer::AddUpperElement({[](CHUDLayer& hud) {
                                    if (CUIChat* box = CUIChat::create(&hud)) hud.addChild(box, -2);
                                },
                                &CUIChat::ClearInstance});
    // The zone's entry gives the combo its entries (the bible war's only in its zones).
    SetJoinZoneChatHook([] {
        // The box and the chat window are refreshed independently, as either may be absent when
        // the zone is entered.
        if (CUIChat* box = CUIChat::GetInstance()) box->UpdateComboBox();
        if (CWndChat* window = CWndChat::GetInstance()) window->UpdateTabButton();
    });
    // The battle-power notice keeps clear of the chat box; the zone's block table shows or hides it.
    CWndNoticeAttackpower::SetChatBoxHook([] { return CUIChat::GetInstance() != nullptr; });
    CWndConvenientMenu::SetChatBoxHook([]() -> plat::scene::Node* { return CUIChat::GetInstance(); });
}

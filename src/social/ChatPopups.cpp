/*
 * Runs three frames of the chat: the check boxes that filter channel 11, the button menu on a
 * player's name, and the input for a whisper target. Each frame finds its controls by id, and the
 * player's choice goes to the user defaults, to the chat manager or out as a game request. The
 * menu and the input meet in the chat manager's whisper name: both set it first and then ask the
 * server about the name. InstallChatPopups registers the three frames under their ids.
 */
#include "social/ChatPopups.h"

#include <algorithm>
#include <cctype>

#include "core/LogText.h"
#include "data/LocalText.h"
#include "net/NetGameRequests.h"
#include "platform/store/user_default.h"
#include "shell/Resolution.h"
#include "social/ChatBlock.h"
#include "social/ChatManager.h"
#include "social/ChatSend.h"
#include "social/NetMsgFriend.h"
#include "social/UIChat.h"
#include "social/WndChat.h"
#include "ui/CheckControl.h"
#include "ui/EditControl.h"
#include "ui/Event.h"
#include "ui/Label.h"
#include "ui/WndAlert.h"
#include "world/NetMsgUserAddInfo.h"
#include "world/User2D.h"

FRAME_INSTANCE_IMPLEMENT(CWndChatCustomPopup, CFrameLayer)
FRAME_INSTANCE_IMPLEMENT(CWndChatInterAction, CFrameLayer)
FRAME_INSTANCE_IMPLEMENT(CWndChatWishper, CFrameLayer)

namespace {

// Ties a check box's control id to the user-default key that holds its state.
struct CustomKey {
    int id;
    const char* key;
};
// Initialize and the event handler both walk this table, so a further box needs just a row here.
// The keys name the stored values: under a changed spelling the player's earlier choice is no
// longer found and the box comes up checked.
constexpr CustomKey kCustomKeys[] = {{1253, "ChatCustom_Normal"},
                                     {1254, "ChatCustom_Whisper"},
                                     {1255, "ChatCustom_Party"},
                                     {1256, "ChatCustom_Guild"},
                                     {1257, "ChatCustom_Sysem"}};

void OkBox(const std::string& text) {
    CWndAlert::OpenWindow(text, 1, nullptr, 300, 144);
}

// Works byte by byte. The lambda takes unsigned char because tolower is undefined for negative
// values, which the bytes of Korean text would be where char is signed. In the C locale just A to
// Z change, so multi-byte characters pass through intact.
std::string Lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

} // namespace

// ---- The custom view's filter -------------------------------------------------------------------------

CWndChatCustomPopup::~CWndChatCustomPopup() {
    // The slot is cleared only while it still points to this window, so a late destructor can't
    // wipe the pointer of a newer one.
    if (m_pInstance == this) ClearInstance();
}

bool CWndChatCustomPopup::Initialize(plat::scene::Node* parent, unsigned long flags) {
    // The base comes first because the loop below looks for controls that must exist by then. Its
    // result is returned unchanged: a box that isn't found is skipped and doesn't count as a
    // failure.
    const bool built = CFrameLayer::Initialize(parent, flags);
    plat::store::UserDefault* store = plat::store::UserDefault::getInstance();
    for (const CustomKey& entry : kCustomKeys)
        if (auto* check = Control<CCheckControl>(entry.id))
            check->SetCheck(store ? store->getBoolForKey(entry.key, true) : true);
    return built;
}

bool CWndChatCustomPopup::OnControlEventHandler(CEvent* event) {
    if (!event) return false;
    const int id = event->GetControlId();
    plat::store::UserDefault* store = plat::store::UserDefault::getInstance();
    // At most one row matches. An id outside the table, such as the close button's, stores nothing
    // and falls through to the refresh below.
    for (const CustomKey& entry : kCustomKeys)
        if (entry.id == id && store)
            if (auto* check = Control<CCheckControl>(id)) {
                // The state is read from the control itself, so the box must already have switched
                // when its event arrives.
                store->setBoolForKey(entry.key, check->GetCheck());
                store->flush();
            }
    if (CChatManager* chat = CChatManager::GetInstance()) {
        // Comes after the store is written, so that the reload of the filter finds the new choice.
        // It runs for the close button's event too.
        chat->SetCustomOption();
        if (chat->GetChatType() == 11) {
            // The window shows that channel already: switching to it would change nothing.
            if (CWndChat* window = CWndChat::GetInstance()) {
                if (window->GetChannel() == 11)
                    window->RebuildChatList();
                else
                    window->SetChatList(11);
            }
            if (CUIChat* box = CUIChat::GetInstance()) box->SetChatItems(11);
        }
    }
    // Closing stands last, as the window may be gone once Delete has run.
    if (id == kCloseId) Delete();
    return true;
}

// ---- The menu on a sender -----------------------------------------------------------------------------

CWndChatInterAction::~CWndChatInterAction() {
    if (m_pInstance == this) ClearInstance();
}

bool CWndChatInterAction::Initialize(plat::scene::Node* parent, unsigned long flags) {
    const bool built = CFrameLayer::Initialize(parent, flags);
    ApplyPopupMenu(static_cast<unsigned>(kFrameId));
    return built;
}

// Stores the target for the buttons and puts the name in the title. The information button is
// hidden only when there is an active player of a different race; without an active player there
// is nothing to compare and the button stays as it is.
void CWndChatInterAction::SetUserInfo(const std::string& name, int race) {
    m_strUserName = name;
    m_nRace = race;
    SetFrameTitle(name.c_str());
    CUser2D* player = CUser2D::GetActiveUser();
    if (player && player->GetRace() != race)
        if (plat::scene::Node* info = GetNodeAt(kInfoId)) info->setVisible(false);
}

// A tap and a press of a button do the same.
const CFrameLayer::TapRow<CWndChatInterAction> CWndChatInterAction::kTaps[5] = {
    {kFriendId, &CWndChatInterAction::OnButton_Friend}, {kWhisperId, &CWndChatInterAction::OnButton_Whisper},
    {kPartyId, &CWndChatInterAction::OnButton_Party},   {kInfoId, &CWndChatInterAction::OnButton_Info},
    {kBlockId, &CWndChatInterAction::OnButton_Block},
};

// Both entry points look the id up in kTaps, so a new button needs a row there and a larger array
// bound in the header.
bool CWndChatInterAction::OnControlEventHandler(CEvent* event) {
    return DispatchTap(this, event, kTaps);
}

void CWndChatInterAction::OnButtonClick(plat::core::Ref*, int id) {
    DispatchTap(this, id, kTaps);
}

void CWndChatInterAction::OnButton_Friend() {
    const std::string name = m_strUserName;
    // The friend messages make their own checks and ask the player to confirm.
    CNetMsgFriend::GetInstance()->SendFriendsRequireAddUser(name);
    Delete();
}

// The target is set and the server asked before the menu closes; the chat window is opened last
// and shows selection 2.
void CWndChatInterAction::OnButton_Whisper() {
    const std::string name = m_strUserName;
    if (CChatManager* chat = CChatManager::GetInstance()) chat->SetWhisperUserName(name);
    NetGame().SendCheckUserSubsist(name);
    // From here on the code uses locals and globals only, since the members may be gone with the
    // window.
    Delete();
    // The cast gives null both when no frame was opened and when the frame is of another type.
    auto* window = dynamic_cast<CWndChat*>(OPEN_UIFRAME("CWndChat", 0, true, true));
    if (!window) return;
    window->setPosition(g_uiResolution.GetLeftBottom());
    window->SetDefaultSelect(2);
}

void CWndChatInterAction::OnButton_Party() {
    const std::string name = m_strUserName;
    CChatManager* chat = CChatManager::GetInstance();
    // The tests stop at the first refusal: no chat manager, then the limit for this name, then the
    // total one. The menu stays open after the message, so the player can tap again later.
    if (!chat || !chat->IsLimitTime(name) || !chat->IsLimitTimeTotal(name)) {
        OkBox(LocalText("잠시 후 다시 시도하여 주세요."));
        return;
    }
    // The invitation travels as a chat command: for the name Abc the line is "/파티초청 Abc".
    NetGame().SendChat("/파티초청 " + name);
    // Recorded only when an invitation went out, so a refused tap leaves no mark.
    chat->RecordSendChatTime(name);
    Delete();
}

void CWndChatInterAction::OnButton_Info() {
    const std::string name = m_strUserName;
    // An empty name sends nothing, yet the menu still closes.
    if (!name.empty()) NetGame().SendCharacterInfo(name);
    Delete();
}

void CWndChatInterAction::OnButton_Block() {
    const std::string name = m_strUserName;
    CChatBlock* block = CChatBlock::GetInstance();
    // With 49 entries the request still goes out, with 50 it is refused and the menu stays open.
    // Without a block list the test is skipped.
    if (block && block->GetCount() > 49) {
        ShowChatToast(LocalText("목록을 더 이상 추가할 수 없습니다."));
        return;
    }
    // Asks the server by name; this method itself puts nothing on the block list.
    if (!name.empty()) CNetMsgUserAddInfo::GetInstance()->SendBlockNameGetUserId(name.c_str());
    Delete();
}

// ---- The whisper target -------------------------------------------------------------------------------

CWndChatWishper::~CWndChatWishper() {
    if (m_pInstance == this) ClearInstance();
}

bool CWndChatWishper::Initialize(plat::scene::Node* parent, unsigned long flags) {
    const bool built = CFrameLayer::Initialize(parent, flags);
    if (auto* edit = Control<CEditControl>(kEditId)) {
        edit->m_bClearOnBegin = true;
        if (plat::input::EditBox* box = edit->GetEditBox()) box->setFontSize(15);
        if (CLabel* label = edit->GetMirrorLabel()) label->setFontSize(15);
        CChatManager* chat = CChatManager::GetInstance();
        // Without a chat manager the target is empty, which leads to the placeholder just as an
        // unset target does.
        const std::string target = chat ? chat->GetWhisperUserName() : std::string();
        // Without a target the prompt is the placeholder, never a text a confirm would send as a name.
        edit->SetString(target);
        if (plat::input::EditBox* box = edit->GetEditBox(); box && target.empty())
            box->setPlaceHolder(LocalText("ID를 입력하세요"));
    }
    return built;
}

bool CWndChatWishper::OnControlEventHandler(CEvent* event) {
    // Other controls are reported as not handled.
    if (!event || event->GetControlId() != kConfirmId) return false;
    Confirm();
    return true;
}

void CWndChatWishper::OnButtonClick(plat::core::Ref*, int id) {
    if (id == kConfirmId) Confirm();
}

// Takes the typed name through two refusals, empty and own name, before it becomes the target. The
// frame stays open in each case.
void CWndChatWishper::Confirm() {
    auto* edit = Control<CEditControl>(kEditId);
    // A missing input control reads as empty text and so ends in the message below.
    const std::string text = edit ? edit->GetString() : std::string();
    if (text.empty()) {
        OkBox(LocalText("ID를 입력하세요."));
        return;
    }
    CUser2D* player = CUser2D::GetActiveUser();
    // Letter case is ignored, so a player called Hero can't whisper to HERO. Without an active
    // player the test is skipped.
    if (player && Lower(text) == Lower(player->GetName(true))) {
        OkBox(LocalText("자신에게 귓속말을 할 수 없습니다."));
        return;
    }
    // The chat manager holds the name before the request leaves, thus before any answer to it.
    if (CChatManager* chat = CChatManager::GetInstance()) chat->SetWhisperUserName(text);
    NetGame().SendCheckUserSubsist(text);
}

void CWndChatWishper::SetWhisperUserName(const std::string& name) {
    auto* edit = Control<CEditControl>(kEditId);
    if (edit) edit->SetString(name);
    // Read back from the input, so that the name sent is the one the input holds; without the
    // control the argument itself is used.
    const std::string text = edit ? edit->GetString() : name;
    if (text.empty()) {
        OkBox(LocalText("ID를 입력하세요."));
        return;
    }
    if (CChatManager* chat = CChatManager::GetInstance()) chat->SetWhisperUserName(text);
    NetGame().SendCheckUserSubsist(text);
}

// ---- Installed by the floor list.
void InstallChatPopups() {
    INSTALL_FRAME_WINDOW(CWndChatCustomPopup, CWndChatCustomPopup::kFrameId);
    INSTALL_FRAME_WINDOW(CWndChatInterAction, CWndChatInterAction::kFrameId);
    INSTALL_FRAME_WINDOW(CWndChatWishper, CWndChatWishper::kFrameId);
}

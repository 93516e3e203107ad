/*
 * Runs two small windows: one sends a typed character name as a party, friend or guild invitation,
 * the other answers an invitation to join a guild. The first picks its route from the mode given
 * through SetState, so its opener sets the mode after opening it. The second takes the guild's
 * name and id from the guild manager, which must hold them from the opening of the box until the
 * answer is sent.
 */
#include "guild/GuildInvitation.h"

#include "controls/LabelControl.h"
#include "core/StringUtil.h"
#include "data/LocalText.h"
#include "guild/GuildManager.h"
#include "guild/NetMsgGuild.h"
#include "maps/GameNoticeMng.h"
#include "net/NetGameRequests.h"
#include "social/NetMsgFriend.h"
#include "social/WndCommunityWindow.h"
#include "ui/EditControl.h"
#include "ui/Event.h"
#include "ui/FrameLayerFinder.h"
#include "ui/RootLayer.h"
#include "ui/WndAlert.h"
#include "world/User2D.h"

FRAME_INSTANCE_IMPLEMENT(CWndGuildInvitation, CFrameLayer)
FRAME_INSTANCE_IMPLEMENT(CWndAddGuildPopup, CFrameLayer)

namespace {
constexpr int kNoticeInvitation = 16;

} // namespace

// ---- the invitation by name ----------------------------------------------------------------------

CWndGuildInvitation::~CWndGuildInvitation() {
    // Clears the shared pointer only if it still refers to this window, so a late destruction
    // cannot unregister a newer one.
    if (m_pInstance == this) ClearInstance();
}

bool CWndGuildInvitation::Initialize(plat::scene::Node* parent, unsigned long value) {
    const bool built = CFrameLayer::Initialize(parent, value);
    if (auto* edit = Control<CEditControl>(kName)) edit->SetEditType(1, 0);
    return built;
}

// The mode is stored before the title is checked. A mode other than party or friend therefore
// keeps the texts already on the window, and its name is sent as a guild invitation.
void CWndGuildInvitation::SetState(int mode) {
    m_nMode = mode;
    const char* title = mode == kParty ? "파티초대" : mode == kFriend ? "친구 초대" : nullptr;
    const char* prompt = mode == kParty ? "파티에 초대할 캐릭터 이름을 입력하세요." : "캐릭터 이름을 입력하세요.";
    if (!title) return;
    SetFrameTitle(LocalText(title).c_str());
    if (auto* label = Control<CLabelControl>(kPrompt)) label->SetString(LocalText(prompt));
}

// The lower-case copies serve only the comparison: a player named Anna who types ANNA gets the
// alert, while another name is sent in the case it was typed. Without an active user the
// comparison is skipped and the command still goes out.
void CWndGuildInvitation::PartyInvite(const std::string& typed) {
    if (typed.empty()) return;
    const std::string name = TrimUTF8(typed);
    const CUser2D* player = CUser2D::GetActiveUser();
    std::string lower = name, own = player ? player->GetName(true) : std::string();
    MakeLower(lower);
    MakeLower(own);
    if (player && lower == own) {
        CWndAlert::OpenWindow(LocalText("자신을 파티원으로 초청할 수 없습니다."), 1, nullptr);
        return;
    }
    // A party invitation travels as a chat line made of the command word, a space and the name.
    NetGame().SendChat("/파티초청 " + name);
}

void CWndGuildInvitation::OnButtonClick(plat::core::Ref*, int id) {
    static const TapRow<CWndGuildInvitation> kTaps[] = {
        {kClose, &CWndGuildInvitation::Delete},
        {kSend, &CWndGuildInvitation::OnButton_Send},
    };
    DispatchTap(this, id, kTaps);
}

void CWndGuildInvitation::OnButton_Send() {
    auto* edit = Control<CEditControl>(kName);
    const std::string text = edit ? edit->GetString() : std::string();
    if (m_nMode == kParty)
        PartyInvite(text);
    else if (m_nMode == kFriend)
        CNetMsgFriend::GetInstance()->SendFriendsRequireAddUserNoAlert(text);
    else
        CNetMsgGuild::GetInstance()->SendGuildInvite(text);
    // Reached on each route, so the window also closes when the party route sent nothing because
    // the text was empty or the player's own name.
    Delete();
}

// ---- the answer box ------------------------------------------------------------------------------

CWndAddGuildPopup::~CWndAddGuildPopup() {
    // Done in the destructor so that the notice is marked as checked however the box goes away,
    // not just after an answer.
    if (CGameNoticeMng* notices = CGameNoticeMng::PeekInstance())
        notices->SetGameNoticeType(kNoticeInvitation, GAME_NOTICE_CHECKED);
    if (m_pInstance == this) ClearInstance();
}

bool CWndAddGuildPopup::Initialize(plat::scene::Node* parent, unsigned long value) {
    const bool built = CFrameLayer::Initialize(parent, value);
    if (auto* label = Control<CLabelControl>(kText))
        label->SetString(
            LocalText("%s길드에서 초대하였습니다.", CGuildManager::GetInstance()->m_strInvitingGuild.c_str()));
    return built;
}

void CWndAddGuildPopup::Answer(bool accept) {
    CGuildManager* manager = CGuildManager::GetInstance();
    const CUser2D* player = CUser2D::GetActiveUser();
    // Sent before InItInviete runs, because the guild id is read from the manager's invitation
    // state. Without an active user the answer carries user id 0.
    CNetMsgGuild::GetInstance()->SendGuildInviteAccept(manager->m_idInvitingGuild, player ? player->GetUserId() : 0,
                                                       accept, false);
    manager->InItInviete();
    Delete();
}

bool CWndAddGuildPopup::OnControlEventHandler(CEvent* event) {
    static const TapRow<CWndAddGuildPopup> kTaps[] = {
        {kOk, &CWndAddGuildPopup::OnButton_Ok},
        {kCancel, &CWndAddGuildPopup::OnButton_Cancel},
    };
    DispatchTap(this, event, kTaps);
    // The event counts as taken even when it matches neither button.
    return true;
}

void CWndAddGuildPopup::OnButton_Ok() {
    Answer(true);
}

void CWndAddGuildPopup::OnButton_Cancel() {
    Answer(false);
}

// ---- Installed by the floor list.
void InstallGuildInvitation() {
    // The community window's friend tabs ask for friendship by name in this window's friend mode.
    CTabCommunityFriend::SetFriendInvitationHook([] {
        // The mode can be set only on an existing window, so the window is opened first and then
        // fetched; if there is none, nothing more happens.
        OPEN_UIFRAME("CWndGuildInvitation", 0, true, true);
        if (CWndGuildInvitation* window = CWndGuildInvitation::GetInstance())
            window->SetState(CWndGuildInvitation::kFriend);
    });
    INSTALL_FRAME_WINDOW(CWndGuildInvitation, CWndGuildInvitation::kFrameId);
    INSTALL_FRAME_WINDOW(CWndAddGuildPopup, CWndAddGuildPopup::kFrameId);
}

/*
 * Edits the guild notice and sends it to the server or out to the members. Initialize copies the
 * current notice into m_strFiltered, the one text that display and sending share. A return in the
 * edit field replaces it with the filtered input, and ShowText redraws it. The buttons send that
 * string and then close the window, so typed text counts only once the return event has committed
 * it.
 */
#include "guild/WndNoticeModify.h"

#include "controls/TextBox.h"
#include "data/LocalText.h"
#include "data/Script.h"
#include "edition/TargetPublisher.h"
#include "guild/Guild.h"
#include "guild/GuildManager.h"
#include "guild/NetMsgGuild.h"
#include "guild/TabGuildInfo.h"
#include "ui/EditControl.h"
#include "ui/Event.h"
#include "world/User2D.h"

FRAME_INSTANCE_IMPLEMENT(CWndNoticeModify, CFrameLayer)
// No frame id registration: the id opens the information editor, which shares the layout; this window
// opens by its class name.

namespace {

constexpr int kReturnEvent = 3;

CGuild* OwnGuild() {
    return CGuildManager::GetInstance()->IsHaveGuild() ? CGuild::GetGuild() : nullptr;
}

// Without an active player the id is 0, and this value goes into the leader checks.
uint64_t PlayerId() {
    const CUser2D* player = CUser2D::GetActiveUser();
    return player ? player->GetUserId() : 0;
}

} // namespace

CWndNoticeModify::~CWndNoticeModify() {
    if (m_pInstance == this) ClearInstance();
}

bool CWndNoticeModify::Initialize(plat::scene::Node* parent, unsigned long value) {
    const bool built = CFrameLayer::Initialize(parent, value);
    // Stops before any control is touched when there is no player whose rights could be checked.
    if (!CUser2D::GetActiveUser()) return false;
    const CGuild* guild = OwnGuild();
    m_strFiltered = guild ? guild->m_strNotice : std::string();
    CGuildManager* manager = CGuildManager::GetInstance();
    const bool edits = manager->IsLeader(PlayerId()) || manager->IsSubLeader(PlayerId());
    auto* edit = Control<CEditControl>(kEdit);
    if (edits && edit) {
        edit->SetEditType(5, kMaxLength);
        // The callback finds the window through its instance instead of capturing this, so an
        // event that arrives after closing meets a null check and not a dead object.
        edit->SetEventTarget([](CEvent* event) {
            if (CWndNoticeModify* window = CWndNoticeModify::GetInstance()) window->OnEditBoxLinstner(event);
        });
        // The prompt goes into the edit field alone. m_strFiltered stays empty here, so pressing
        // save straight away does not send the prompt as the notice.
        edit->SetString(m_strFiltered.empty() ? LocalText("공지사항 작성 가능 / 터치 후 편집해 주세요")
                                              : m_strFiltered);
    } else {
        // Reached by members without editing rights, and also when the layout has no edit field.
        // The notice itself is still shown below.
        for (int id : {static_cast<int>(kEdit), static_cast<int>(kSave), static_cast<int>(kCancel)})
            if (plat::scene::Node* node = GetNodeAt(static_cast<unsigned>(id))) node->setVisible(false);
    }
    ShowText();
    return built;
}

void CWndNoticeModify::ShowText() {
    if (auto* text = Control<CTextBox>(kText)) text->SetString(CScript::GetLineBreak(m_strFiltered, kLineLength));
}

void CWndNoticeModify::OnEditBoxLinstner(CEvent* event) {
    if (!event || event->GetEventValue() != kReturnEvent) return;
    auto* edit = Control<CEditControl>(kEdit);
    if (!edit) return;
    std::string text = edit->GetString();
    // The filter masks the words inside this local string, so the result is stored only
    // afterwards.
    if (CTargetPublisher* publisher = CTargetPublisher::GetInstance()) publisher->ReplaceIlligalTextToBlind(text, '*');
    m_strFiltered = text;
    ShowText();
}

void CWndNoticeModify::OnButtonClick(plat::core::Ref*, int id) {
    static const TapRow<CWndNoticeModify> kTaps[] = {
        {kSave, &CWndNoticeModify::OnButton_Save},
        {kCancel, &CWndNoticeModify::Delete},
        {kGuildMessage, &CWndNoticeModify::OnButton_GuildMessage},
        {kPushMessage, &CWndNoticeModify::OnButton_PushMessage},
    };
    DispatchTap(this, id, kTaps);
}

void CWndNoticeModify::OnButton_Save() {
    CNetMsgGuild::GetInstance()->SendGuildChangeNotice(m_strFiltered);
    // The guild information page is told about the change only if it is open.
    if (CTabGuildInfo* page = CTabGuildInfo::GetInstance()) page->SetChangeUser();
    Delete();
}

void CWndNoticeModify::OnButton_GuildMessage() {
    CGuild* guild = OwnGuild();
    // Sub-leaders may edit the notice but not send it out; for them the press just closes the
    // window. The false marks a guild message, and OnButton_PushMessage passes true.
    if (guild && CGuildManager::GetInstance()->IsLeader(PlayerId()))
        CNetMsgGuild::GetInstance()->SendGuildPushAlarmMsg(m_strFiltered, false);
    Delete();
}

void CWndNoticeModify::OnButton_PushMessage() {
    CGuild* guild = OwnGuild();
    // One push message a day: the count says whether today's is sent.
    if (guild && CGuildManager::GetInstance()->IsLeader(PlayerId()) && guild->m_nPushAlarm == 0)
        CNetMsgGuild::GetInstance()->SendGuildPushAlarmMsg(m_strFiltered, true);
    Delete();
}

// ---- Installed by the floor list.
void InstallWndNoticeModify() {
    INSTALL_RTTI_CLASS(CWndNoticeModify);
}

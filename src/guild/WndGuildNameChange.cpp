/*
 * Lets a player type a new guild name and sends it to the server together with the id of the item
 * that opened the window. The item hook checks the player's right, opens the window and then
 * stores the id, which the confirm handler sends once the name passes the rules. Cancel closes the
 * window without sending.
 */
#include "guild/WndGuildNameChange.h"

#include "edition/TargetPublisher.h"
#include "guild/Guild.h"
#include "guild/GuildManager.h"
#include "guild/PropGuild.h"
#include "guild/TabGuildCreate.h"
#include "itemuse/ItemExecuter.h"
#include "net/NetGameRequests.h"
#include "ui/EditControl.h"
#include "ui/FrameLayerFinder.h"

FRAME_INSTANCE_IMPLEMENT(CWndGuildNameChange, CFrameLayer)

namespace {

constexpr int kRightRename = 4;

} // namespace

CWndGuildNameChange::~CWndGuildNameChange() {
    if (m_pInstance == this) ClearInstance();
}

bool CWndGuildNameChange::Initialize(plat::scene::Node* parent, unsigned long value) {
    const bool built = CFrameLayer::Initialize(parent, value);
    if (auto* edit = Control<CEditControl>(kName)) {
        CTargetPublisher* publisher = CTargetPublisher::GetInstance();
        edit->SetEditType(0, 0);
        // Without a publisher the field takes at most 8.
        edit->SetMaxLength(publisher ? publisher->GetNameMaxLength() : 8);
    }
    return built;
}

void CWndGuildNameChange::SetVisibleDesc(bool visible) {
    if (plat::scene::Node* desc = GetNodeAt(kDesc)) desc->setVisible(visible);
}

bool CWndGuildNameChange::CheckGuildName(const std::string& name) {
    return CheckGuildNameRules(name);
}

void CWndGuildNameChange::OnBnClickedButton1() {
    const CGuild* guild = CGuild::GetInstance();
    auto* edit = Control<CEditControl>(kName);
    // With no guild to rename or no field to read, confirming just closes the window.
    if (!guild || guild->m_nGuildId == 0 || !edit) {
        Delete();
        return;
    }
    const std::string text = edit->GetString();
    // A refused name leaves the window open, so the player can correct it.
    if (!CheckGuildName(text)) return;
    CTargetPublisher* publisher = CTargetPublisher::GetInstance();
    // The rules are applied to the text as typed; the publisher's conversion comes afterwards, and
    // its result is both kept and sent.
    m_strNewName = publisher ? publisher->UpperGuildName(text) : text;
    NetGame().SendGuildNameChange(m_nItemId, m_strNewName);
    Delete();
}

void CWndGuildNameChange::OnButtonClick(plat::core::Ref*, int id) {
    static const TapRow<CWndGuildNameChange> kTaps[] = {
        {kConfirm, &CWndGuildNameChange::OnBnClickedButton1},
        {kCancel, &CWndGuildNameChange::Delete},
    };
    DispatchTap(this, id, kTaps);
}

// ---- Installed by the floor list.
void InstallWndGuildNameChange() {
    // A rename item opens the window with its id for a rank that may rename the guild.
    CItemExecuter::SetGuildRenameHook([](int itemId) {
        const CGuildMember* self = CGuildManager::GetInstance()->GetMemberSelf();
        const CPropGuild* table = CPropGuild::GetInstance();
        // False tells the caller that no window was opened: the player has no member record, the
        // table is missing or his rank lacks right 4.
        if (!self || !table || !table->IsUseContent(self->m_nAuthority, kRightRename)) return false;
        OPEN_UIFRAME("CWndGuildNameChange", 0, true, true);
        if (CWndGuildNameChange* window = CWndGuildNameChange::GetInstance()) window->SetItemId(itemId);
        return true;
    });
    INSTALL_FRAME_WINDOW(CWndGuildNameChange, CWndGuildNameChange::kFrameId);
}

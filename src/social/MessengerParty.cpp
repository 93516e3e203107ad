/*
 * Asks a party question in an alert box and turns the answer into a chat command, or into the
 * mercenary dismissal request. The caller sets the kind with SetType before SetMessege, because
 * that kind picks the question text and whether the block list is consulted. The box answers later
 * through OnAlertListener, which reads the same kind and the stored name again, so both must still
 * belong to the open question at that moment.
 */
#include "social/MessengerParty.h"

#include "core/Singleton.h"
#include "data/LocalText.h"
#include "net/NetGameRequests.h"
#include "social/ChatBlock.h"
#include "social/Party.h"
#include "ui/Event.h"
#include "ui/WndAlert.h"
#include "world/NetMsgUserAddInfo.h"

CMessengerParty* CMessengerParty::m_pInstance = nullptr;

IMPLEMENT_SINGLETON(CMessengerParty)

std::string CMessengerParty::QuestionText() const {
    const char* name = m_strName.c_str();
    switch (m_nType) {
    case 0: return LocalText("%s님이 당신을 파티에 초청합니다.", name);
    case 1: return LocalText("%s 파티에서 당신을 초청하셨습니다.", name) + "\n" + LocalText("파티에 참여하시겠습니까?");
    case 2: return LocalText("정말로 파티를 탈퇴하시겠습니까?");
    case 3: return LocalText("%s님을 파티에서 추방하시겠습니까?", name);
    case 4: return LocalText("%s님에게 파티장을 위임하시겠습니까?", name);
    case 5: return LocalText("정말로 파티를 해체하시겠습니까?");
    default: return std::string();
    }
}

void CMessengerParty::SetMessege(CPartyMember* member, const std::string& name) {
    m_bMemberMercenary = member && member->m_bMercenary;
    m_idMember = member ? static_cast<unsigned long long>(member->m_idPlayer) : 0;
    m_strName = member ? member->m_strName : name;
    const bool invitation = m_nType == 0 || m_nType == 1;
    // Kinds 0 and 1 alone pass through the block list. When the block list has no instance, the
    // question is asked as usual.
    if (invitation) {
        CChatBlock* block = CChatBlock::GetInstance();
        if (block && block->IsBlock(m_strName.c_str())) return;
    }
    CWndAlert::OpenWindow(
        QuestionText(), 2, [this](CEvent* event) { OnAlertListener(event); }, 300, 144, false, true, invitation);
}

void CMessengerParty::SendMessege() {
    switch (m_nType) {
    case 1: NetGame().SendChat("/파티가입승인 "); break;
    case 2: NetGame().SendChat("/파티탈퇴"); break;
    // A mercenary is dismissed by its copied id, any other member by name. With the name "Abc" the
    // line sent is "/파티추방 Abc"; the blank that separates command and name is part of the literal.
    case 3:
        if (m_bMemberMercenary)
            NetGame().SendMercenaryDismiss(m_idMember);
        else
            NetGame().SendChat("/파티추방 " + m_strName);
        break;
    case 4: NetGame().SendChat("/파티장변경 " + m_strName); break;
    case 5: NetGame().SendChat("/파티해체 "); break;
    default: break;
    }
}

void CMessengerParty::SendDecline() const {
    NetGame().SendChat("/파티초청거절 " + m_strName);
}

// OK on kind 0 reaches the default branch of SendMessege and sends nothing. Cancel sends something
// for kind 1 alone, since the other kinds leave nobody waiting for a refusal.
void CMessengerParty::OnAlertListener(CEvent* event) {
    if (!event) return;
    switch (event->GetControlId()) {
    case CWndAlert::ALERT_OK: SendMessege(); break;
    case CWndAlert::ALERT_CANCEL:
        if (m_nType == 1) SendDecline();
        break;
    case CWndAlert::ALERT_BLOCK:
        if (m_nType == 1) {
            // The decline follows whether or not the block request could be made, so the inviter
            // gets the same answer as after Cancel.
            if (CNetMsgUserAddInfo* info = CNetMsgUserAddInfo::GetInstance())
                info->SendBlockNameGetUserId(m_strName.c_str());
            SendDecline();
        }
        break;
    default: break;
    }
}

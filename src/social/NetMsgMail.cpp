/*
 * Sends mailbox requests and passes the server's mail messages on to the mailbox window, the menu
 * bar or an alert box. The list body goes unread to the mailbox window, while the new-mail,
 * send-result and unread handlers read their own field and act only if it arrived whole.
 * MailRecord does the parsing: ReadList checks the count against the bytes left, then calls Read
 * for each record. After a take answer the list is requested again.
 */
#include "social/NetMsgMail.h"

#include "core/Ar.h"
#include "core/LogText.h"
#include "data/LocalText.h"
#include "item/Item.h"
#include "menus/WndSubMenu.h"
#include "net/NetGameBase.h"
#include "shell/SoundPlayer.h"
#include "social/WndMail.h"
#include "ui/WndAlert.h"
#include "world/Mover2D.h"

namespace {
CNetMsgMail s_handler;
} // namespace

CNetMsgMail* CNetMsgMail::GetInstance() {
    return &s_handler;
}

bool MailRecord::Read(CAr& ar, bool botForm) {
    nMailId = ar.GetInt64();
    strFirst = ar.GetString();
    strSecond = ar.GetString();
    nCash = ar.GetInt();
    nGold = ar.GetInt64();
    tExpiry = ar.GetInt64();
    const int itemFlag = ar.GetInt();
    // Drops the item of an earlier read, so a reused record cannot show it when this mail has none
    // or fails.
    pItem.reset();
    if (ar.IsShortRead()) {
        CLogText::LogMobile(plat::core::kInfo, "mail: a mail record cut short was dropped");
        return false;
    }
    // With a flag of 0 or below no item bytes follow, and the record is already complete.
    if (itemFlag <= 0) return true;
    auto item = std::make_unique<CItem>();
    // The two forms are read by different methods, so botForm has to match the form in which the
    // record was written.
    const bool read = botForm ? item->SerializeBot(ar) : item->Serialize(ar);
    if (!read || ar.IsShortRead()) {
        CLogText::LogMobile(plat::core::kInfo, "mail: the item of mail %lld was refused",
                            static_cast<long long>(nMailId));
        return false;
    }
    // The item is attached only once it has been read in full; a refused one is freed with the
    // local pointer and pItem stays null.
    pItem = std::move(item);
    return true;
}

bool MailRecord::ReadList(CAr& ar, bool botForm, std::vector<MailRecord>& out) {
    // Emptied first, so a refused count leaves no mail of an earlier list behind.
    out.clear();
    const unsigned count = ar.GetByte();
    // A record takes at least 34 bytes, so a count of 3 needs 102 bytes left before anything is
    // reserved.
    if (ar.IsShortRead() || !ar.CountFits(count, kMinBytes, "mail", "mail")) return false;
    out.reserve(count);
    for (unsigned n = 0; n < count; ++n) {
        MailRecord mail;
        const bool read = mail.Read(ar, botForm);
        // Two failures are told apart. A record that ran out of bytes is left out. One whose item
        // was refused with bytes remaining is kept without its item, but the list still ends
        // there, because the start of the next record is no longer known.
        if (!read && ar.IsShortRead()) return false;
        out.push_back(std::move(mail));
        if (!read) return false;
    }
    return true;
}

void CNetMsgMail::AddMessage() {
    static const CNetGameBase::HandlerRow<CNetMsgMail> kTable[] = {
        {1536, &CNetMsgMail::OnMailList},        {1537, &CNetMsgMail::OnMailGet},
        {1538, &CNetMsgMail::OnNewMail},         {1539, &CNetMsgMail::OnSendMailReturn},
        {2145, &CNetMsgMail::OnUnreadMailCount},
    };
    CNetGameBase::SetHandlers(this, kTable);
}

void CNetMsgMail::SendMailList(int type) {
    SendRequest(GetNetManager(), 1536, static_cast<unsigned char>(type));
}

void CNetMsgMail::SendMailGet(const std::vector<int64_t>& ids) {
    if (ids.empty()) return;
    if (ids.size() > 255) {
        CLogText::LogMobile(plat::core::kInfo, "mail: %zu mail to take, more than a list holds; nothing sent",
                            ids.size());
        return;
    }
    CNetRequest packet(GetNetManager(), 1537);
    // The count byte must equal the number of ids that follow: 3 ids make a body of 1 + 3 x 8 = 25
    // bytes. The limit above matters here, as 256 would be written as 0.
    PutRequestValues(packet, static_cast<unsigned char>(ids.size()));
    for (int64_t id : ids) PutRequestValues(packet, id);
    packet.Send();
}

void CNetMsgMail::SendMailGuild(uint64_t id, const std::string& first, const std::string& second) {
    SendPlainRequest(GetNetManager(), 1540, id, first, second);
}

void CNetMsgMail::OnMailList(CAr& ar, CObj2D*) {
    if (ar.IsStoring()) return;
    // The window reads the box byte and the records itself, so nothing may be taken from the
    // archive before this call.
    if (CWndMail* window = CWndMail::GetInstance()) window->OnMailList(ar);
}

void CNetMsgMail::OnMailGet(CAr&, CObj2D*) {
    // The window hears of the take before the new list is requested. The request goes out even
    // without a window, and OnMailList then ignores the answer.
    if (CWndMail* window = CWndMail::GetInstance()) window->OnMailGet();
    SendMailList(1);
}

void CNetMsgMail::OnNewMail(CAr& ar, CObj2D*) {
    CWndSubMenu* bar = CWndSubMenu::GetInstance();
    // Without a menu bar the news is dropped whole, sound included.
    if (!bar || ar.IsStoring()) return;
    const int type = ar.GetByte();
    if (ar.IsShortRead()) {
        CLogText::LogMobile(plat::core::kInfo, "mail: a new-mail notice without its box was dropped");
        return;
    }
    bar->SetRemainMailData(type, true);
    if (CSoundPlayer* sound = CSoundPlayer::GetInstance()) sound->PlayEffect(kNewMailSound, 1.0f, false);
}

const char* CNetMsgMail::SendResultText(int result) {
    switch (result) {
    case 0: return nullptr;
    case 1: return "존재하지 않는 유저입니다.";
    case 2: return "받는 유저의 우편함이 꽉 차서 보낼 수 없습니다.";
    case 3: return "보낼 수 없는 아이템을 첨부하였습니다.";
    case 4: return "소지금이 부족하여 보낼 수 없습니다.";
    case 5: return "10억 골드 이상은 보낼 수 없습니다.";
    default: return "";
    }
}

void CNetMsgMail::OnSendMailReturn(CAr& ar, CObj2D*) {
    if (ar.IsStoring()) return;
    const int result = ar.GetByte();
    if (ar.IsShortRead()) {
        CLogText::LogMobile(plat::core::kInfo, "mail: a send result without its byte was dropped");
        return;
    }
    const char* key = SendResultText(result);
    if (!key) return;
    // The empty key is not looked up; it opens the box with an empty text directly.
    CWndAlert::OpenWindow(*key ? LocalText(key) : std::string(), 1, nullptr);
}

void CNetMsgMail::OnUnreadMailCount(CAr& ar, CObj2D*) {
    CWndSubMenu* bar = CWndSubMenu::GetInstance();
    if (!bar || ar.IsStoring()) return;
    const uint32_t bits = ar.GetDWord();
    if (ar.IsShortRead()) {
        CLogText::LogMobile(plat::core::kInfo, "mail: an unread-mail flag word cut short was dropped");
        return;
    }
    // The new flag word is stored before the badge is updated, so the badge is drawn from the
    // current bits.
    bar->SetMailData(bits);
    bar->UpdateMailBadge();
}

// ---- Installed by the floor list.
void InstallNetMsgMail() {
    // Bound to the game connection by AddNetMsgHandler, in its place among the feature handlers.
    InstallNetMsgHandler<CNetMsgMail>(400);
}

#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "net/NetMsgHandler.h"

class CAr;
class CItem;
class CObj2D;

// One mail as the list answer carries it:
//   i64 id | str first text | str second text | i32 cash | i64 gold | i64 expiry (s since 1970, UTC) |
//   i32 item flag | when the flag is above 0 the item record (CItem::Serialize, or CItem::SerializeBot
//   while the player's mover is in bot mode)
// Gold and expiry stay 64-bit all the way to the screen.
struct MailRecord {
    // The smallest mail on the wire: both texts empty, no item.
    static constexpr unsigned kMinBytes = 8 + 1 + 1 + 4 + 8 + 8 + 4;

    int64_t nMailId = 0;
    std::string strFirst;
    std::string strSecond;
    int nCash = 0;
    int64_t nGold = 0;
    int64_t tExpiry = 0;
    std::unique_ptr<CItem> pItem; // null without an attached item

    // False (logged) for a record cut short or an item record the item reader refused.
    bool Read(CAr& ar, bool botForm);
    // The rest of a list answer after its box: u8 n, n records. A count the bytes left cannot hold
    // refuses the list (false, nothing read); a record cut short ends it, the records before it kept
    // (false).
    static bool ReadList(CAr& ar, bool botForm, std::vector<MailRecord>& out);
};

// The game connection's handler of mail: the list and take requests of the mailbox window, the new-mail
// and unread-flag news of the menu bar, and the result of a mail the player sent. A message cut short
// is logged and dropped.
//   out 1536 u8 box (1 general, 2 guild, 3 account) | 1537 u8 n, n x i64 id | 1540 u64 id, str, str (plain)
//   in  1536 u8 box, u8 n, n mail records (only to an open mailbox) | 1537 no body (taken: the general
//       list is asked again) | 1538 u8 box (new mail: sound 156) | 1539 u8 result | 2145 u32 flag word
class CNetMsgMail : public CNetMsgHandler {
public:
    static CNetMsgMail* GetInstance();

    void AddMessage() override;

    void SendMailList(int type);
    // Nothing is sent for no ids; a list holds at most 255 mail, so more ids are refused (logged).
    void SendMailGet(const std::vector<int64_t>& ids);
    // The guild mail send; nothing here calls it.
    void SendMailGuild(uint64_t id, const std::string& first, const std::string& second);

    void OnMailList(CAr& ar, CObj2D* obj);
    void OnMailGet(CAr& ar, CObj2D* obj);
    void OnNewMail(CAr& ar, CObj2D* obj);
    void OnSendMailReturn(CAr& ar, CObj2D* obj);
    void OnUnreadMailCount(CAr& ar, CObj2D* obj);

    // The text key a send result shows ("" for results 6 to 255, which open an empty box; null for 0,
    // which shows none).
    static const char* SendResultText(int result);
    static constexpr int kNewMailSound = 156;
};

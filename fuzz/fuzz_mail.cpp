// The mail readers over arbitrary bytes, read through an armed archive as the game connection's
// dispatch reads them: the first byte picks the reader (one mail record in its item form or its bot
// form, a list answer's records, the take answer 1537, the send result 1539, the new-mail notice
// 1538, the unread flags 2145), the rest is the body. A list never holds more mail than its bytes
// could carry, and a record keeps an item only when its flag asked for one.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "FuzzSupport.h"
#include "core/Ar.h"
#include "item/Item.h"
#include "platform/core/log.h"
#include "social/NetMsgMail.h"

namespace {

size_t s_listed = 0;

using Reader = void (*)(CAr& ar);
constexpr Reader kReaders[] = {
    [](CAr& ar) {
        MailRecord mail;
        mail.Read(ar, false);
    },
    [](CAr& ar) {
        MailRecord mail;
        mail.Read(ar, true);
    },
    [](CAr& ar) {
        std::vector<MailRecord> list;
        MailRecord::ReadList(ar, (ar.GetBytesLeft() & 1) != 0, list);
        s_listed = list.size();
    },
    [](CAr& ar) { CNetMsgMail::GetInstance()->OnMailGet(ar, nullptr); },
    [](CAr& ar) { CNetMsgMail::GetInstance()->OnSendMailReturn(ar, nullptr); },
    [](CAr& ar) { CNetMsgMail::GetInstance()->OnNewMail(ar, nullptr); },
    [](CAr& ar) { CNetMsgMail::GetInstance()->OnUnreadMailCount(ar, nullptr); },
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = (plat::core::Log::setCapacity(64), true);
    (void)quiet;
    s_listed = 0;
    fuzzsupport::ReadPickedBody(data, size, kReaders);
    if (s_listed * MailRecord::kMinBytes > size) __builtin_trap();
    return 0;
}

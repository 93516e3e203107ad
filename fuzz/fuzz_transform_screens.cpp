// The transform screens' reading of the transform state, over arbitrary bytes: the first bytes make a
// card table (u8 n, n x (u8 id, u8 grade, u8 race, u8 class)), the rest are transform messages read
// through an armed archive as the game connection's dispatch reads them (u8 which: the login block,
// 3184, 3185, 3186, 3187, 3188, 3190, 3191, or the expiry check; then the body). After each message
// the quick popup's lists must hold only owned cards of the player's race and class, each once, of the
// grade asked (grade 7 first under all grades); every redraw record sits under its own serial, and
// after the expiry check none is due; the time-left text is never empty.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <set>
#include <vector>

#include "FuzzSupport.h"
#include "core/Ar.h"
#include "core/ServerClock.h"
#include "features/PropTransform.h"
#include "growth/NetMsgTransForm.h"
#include "growth/TransForm.h"
#include "growth/TransformQuickPopup.h"
#include "growth/TransformRedraw.h"
#include "world/User2D.h"

namespace {

using fuzzsupport::Check;

CUser2D* Player() {
    static CUser2D* player = [] {
        auto* made = new CUser2D;
        made->SetId(0x7000);
        made->SetRace(1);
        made->SetClass(3);
        made->ApplyActiveObj();
        return made;
    }();
    return player;
}

void CheckLists(const std::vector<PropTransform*>& table) {
    CTransForm* cards = CTransForm::GetInstance();
    for (int grade : {0, 2, 3, 4, 5, 6, 7}) {
        std::set<const PropTransform*> seen;
        int last = 8;
        for (const PropTransform* card : QuickPopupTransforms(table, grade)) {
            Check(seen.insert(card).second, "a card listed twice");
            Check(cards->GetCountTransForm(card->transformId) > 0, "a card not owned");
            Check(card->race == 1, "a card of another race");
            Check(card->classes[0] == 3 || card->classes[1] == 3 || card->classes[2] == 3, "a card of another class");
            Check(grade == 0 || card->grade == grade, "a card of another grade");
            Check(card->grade <= last, "a lower grade before a higher one");
            last = card->grade;
        }
    }
    for (const auto& [serial, record] : cards->GetRedarwInfo()) {
        Check(record.m_nSerial == serial, "a redraw record under another serial");
        // As the redraw list counts it: both as the server's 32-bit times, the difference in 64 bits (an
        // expiry of the input's 64 bits less the clock could overflow).
        const long long left = static_cast<long long>(static_cast<int32_t>(record.m_nExpireTime)) -
                               static_cast<int32_t>(static_cast<long long>(client_t()));
        Check(!RedrawTimeLeftText(left).empty(), "no time-left text");
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Player();
    size_t at = 0;
    const size_t n = size > 0 ? data[at++] % 16 : 0;
    std::vector<std::unique_ptr<PropTransform>> records;
    std::vector<PropTransform*> table;
    for (size_t i = 0; i < n && at + 3 < size; ++i, at += 4) {
        auto card = std::make_unique<PropTransform>();
        card->transformId = data[at];
        card->grade = data[at + 1] % 8;
        card->race = data[at + 2] % 3;
        card->classes[0] = data[at + 3] % 9;
        table.push_back(card.get());
        records.push_back(std::move(card));
    }
    CNetMsgTransForm* handler = CNetMsgTransForm::GetInstance();
    fuzzsupport::ReadMessageRun(
        data, size, at, 9, 48,
        [&](unsigned which, CAr& ar) {
            switch (which) {
            case 0: CTransForm::GetInstance()->SerializeClient(ar, false); break;
            case 1: handler->OnTransformAdd(ar, nullptr); break;
            case 2: handler->OnTransformEquipCancel(ar, nullptr); break;
            case 3: handler->OnTransformEquip(ar, nullptr); break;
            case 4: handler->OnTransformAroundEquip(ar, Player()); break;
            case 5: handler->OnTransformCollection(ar, nullptr); break;
            case 6: handler->OnTransformChange(ar, nullptr); break;
            case 7: handler->OnTransformRedrawInfo(ar, nullptr); break;
            default: {
                CTransForm* cards = CTransForm::GetInstance();
                // The check's own clock reads no earlier than this one.
                const long long now = static_cast<long long>(client_t());
                cards->UpdateRedrawExpireTime();
                for (const auto& [serial, record] : cards->GetRedarwInfo())
                    Check(record.m_nExpireTime > now, "a due record kept after the expiry check");
                break;
            }
            }
        },
        [&] { CheckLists(table); });
    CTransForm::DestroyInstance();
    handler->Clear();
    return 0;
}

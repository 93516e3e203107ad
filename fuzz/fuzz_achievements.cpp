// The achievement readers over arbitrary bytes, read through an armed archive as the game connection's
// dispatch reads them: the first byte picks the reader (the login block, 2128, 2133, 2132), the rest is
// the body. Before each message the model holds the list a login block of four achievements gives, and
// afterwards every record it hands out must sit at its own id.
#include <cstddef>
#include <cstdint>
#include <cstdio>

#include "FuzzSupport.h"
#include "core/Ar.h"
#include "event/NetMsgReward.h"
#include "growth/AchievementMgr.h"

namespace {

using Reader = void (*)(CAr& ar);
constexpr Reader kReaders[] = {
    [](CAr& ar) { CAchievementMgr::GetInstance()->Serialize(ar); },
    [](CAr& ar) { CNetMsgReward::GetInstance()->OnAchievementChange(ar, nullptr); },
    [](CAr& ar) { CNetMsgReward::GetInstance()->OnAchievementArrayChange(ar, nullptr); },
    [](CAr& ar) { CNetMsgReward::GetInstance()->OnAchievementRewardItem(ar, nullptr); },
};

void HoldFour() {
    // Level 1, no bonus rows, four records: ids 0 to 3.
    uint8_t block[] = {1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 4, 0, 0, 0, 0, 0, 0, 0,
                       0, 0, 1, 0, 5, 0, 0, 0, 1, 0, 2, 0, 9, 0, 0, 0, 1, 1, 3, 0, 0, 0, 0, 0, 0, 0};
    CAr ar(block, sizeof block, 1);
    CAchievementMgr::GetInstance()->Serialize(ar);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    HoldFour();
    fuzzsupport::ReadPickedBody(data, size, kReaders);
    const CAchievementMgr* model = CAchievementMgr::GetInstance();
    for (int id = 0; id < model->GetAchievementCount(); ++id) {
        const AchievementInfo* info = model->GetAchievementInfo(id);
        if (info && info->m_nId != id && info->m_nId != 0) {
            std::fprintf(stderr, "a record away from its id\n");
            __builtin_trap();
        }
    }
    if (model->GetRewardCnt() < 0 || model->GetRewardCnt() > model->GetAchievementCount()) __builtin_trap();
    CAchievementMgr::DestroyInstance();
    return 0;
}

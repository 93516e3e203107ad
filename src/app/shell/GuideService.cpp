/*
 * Reads a guide content's kind and target ids, and gives callers a guide service they can use
 * without a null test. SetGuideService registers the service in a shared slot; while the slot is
 * empty, GetGuideService answers with an inert one.
 */
#include "app/shell/GuideService.h"

#include <algorithm>
#include <cstddef>

#include "core/Registered.h"

std::vector<int>::const_iterator CGuideContent::GetTargetIdBeginIter() const {
    // The number of leading entries to skip in the id list, which depends on the target type.
    // Types not listed skip none.
    size_t header = 0;
    switch (m_nTargetType) {
    case 1:
    case 2:
    case 3:
    case 5: header = 2; break;
    case 4:
    case 7:
    case 8: header = 1; break;
    default: break;
    }
    // The clamp keeps the iterator within the list. For type 1, {7, 8, 9} starts at the 9, while
    // {7} gives min(2, 1) = 1, which is end().
    return m_vecTargetId.begin() + static_cast<std::ptrdiff_t>(std::min(header, m_vecTargetId.size()));
}

int CGuideContent::GetTargetIdBeginId() const {
    const auto first = GetTargetIdBeginIter();
    // 0 stands for no target, so a stored id of 0 looks the same to the caller.
    return first != m_vecTargetId.end() ? *first : 0;
}

bool CGuideContent::IsHelper() const {
    switch (m_nKind) {
    case 3:
    case 4:
    case 6:
    case 7:
    case 8:
    case 9:
    case 10: return true;
    default: return false;
    }
}

namespace {

// No guide: nothing runs, nothing is current, nothing is pending.
struct CNoGuide final : IGuideService {
    bool IsEnabled() const override { return false; }
    bool IsRunning() const override { return false; }
    int GetStepCount() const override { return 0; }
    const CGuideContent* FrontContent() const override { return nullptr; }
    const CGuideContent* GetNextGuideContent() const override { return nullptr; }
    bool IsNextNewFrame() const override { return false; }
    void Pop() override {}
    void CancelGuide() override {}
    bool IsCurrent() const override { return false; }
    bool IsRealTime() const override { return false; }
    // The one number here that is not 0, so that id 0 is not mistaken for the current guide.
    int GetId() const override { return -1; }
    int GetMoveMode() const override { return 0; }
    void Clear() override {}
    bool Load(const char*, int) override { return false; }
    void SetWaitStart(bool) override {}
    bool IsWaitStart() const override { return false; }
    void StartGuideSetting() override {}
    bool IsAutomoveCancelConditionWithQuest(int, int) const override { return false; }
    void OnUpdate() override {}
    void SetStartToFinish() override {}
    void CancelForcedGuide() override {}
    bool IsGuideTargetTypeZone() const override { return false; }
    void ActivateGuideControl(int, bool) override {}
    void RemoveGuideControl(const CGuideContent*, const CGuideContent*) override {}
    void ShowGuideHelper(const CGuideContent*) override {}
    void ResetFrame() override {}
    bool IsPending() const override { return false; }
    void SetPending(bool) override {}
    bool IsFingerShown() const override { return false; }
};

} // namespace

void SetGuideService(IGuideService* service) {
    CRegistered<IGuideService>::Set(service);
}

IGuideService& GetGuideService() {
    // A static, because the returned reference must stay valid after the call.
    static CNoGuide none;
    return CRegistered<IGuideService>::Get(none);
}

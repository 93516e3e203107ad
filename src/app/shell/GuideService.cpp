#include "app/shell/GuideService.h"

#include "core/Registered.h"

int CGuideContent::GetTargetIdBeginId() const {
    size_t first = 0;
    switch (m_nTargetType) {
    case 1:
    case 2:
    case 3:
    case 5: first = 2; break;
    case 4:
    case 7:
    case 8: first = 1; break;
    default: break;
    }
    return first < m_vecTargetId.size() ? m_vecTargetId[first] : 0;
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
};

} // namespace

void SetGuideService(IGuideService* service) {
    CRegistered<IGuideService>::Set(service);
}

IGuideService& GetGuideService() {
    static CNoGuide none;
    return CRegistered<IGuideService>::Get(none);
}

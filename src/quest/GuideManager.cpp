/*
 * Keeps the queued steps of the current tutorial guide and the small state of the overlay that
 * shows them. Start fills the queue, the front element is the step being shown, and Pop moves on
 * to the next. An empty start, the last Pop, a cancel and a clear all end in Complete, which
 * empties the queue and resets the flags. The overlay accepts a window only while the manager
 * exists, is enabled and has a front step.
 */
#include "quest/GuideManager.h"

#include <new>

#include "app/DestroyInstance.h"
#include "core/LogText.h"
#include "ui/FrameLayer.h"

CGuideManager* CGuideManager::m_pInstance = nullptr;

// With ids {4, 7, 120}, type 1 gives 120 and type 4 gives 4. With ids {4, 7}, type 1 finds nothing
// at index 2 and gives 0.
int CGuideContent::GetTargetIdBeginId() const {
    size_t first = 0;
    switch (m_nTargetType) {
    case 1:
    case 2:
    case 3:
    case 5: first = 2; break;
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

// The allocation doesn't throw, so the result can be null and the next call tries again.
CGuideManager* CGuideManager::GetInstance() {
    if (!m_pInstance) {
        m_pInstance = new (std::nothrow) CGuideManager;
        if (m_pInstance) AddDestroyInstance(&CGuideManager::DestroyInstance);
    }
    return m_pInstance;
}

void CGuideManager::DestroyInstance() {
    delete m_pInstance;
    m_pInstance = nullptr;
}

// Steps still queued from an earlier guide are replaced without passing through Complete. With an
// empty list, Complete takes back the id and current flag set here.
void CGuideManager::Start(std::vector<CGuideContent> steps, bool realTime, int id) {
    m_queue.assign(steps.begin(), steps.end());
    m_condition.m_bRealTime = realTime;
    m_nId = id;
    m_bCurrent = true;
    m_bEnabled = !m_queue.empty();
    if (!m_bEnabled) Complete();
}

bool CGuideManager::IsNextNewFrame() const {
    const CGuideContent* front = FrontContent();
    const CGuideContent* next = GetNextGuideContent();
    if (!front || !next) return false;
    return next->IsHelper() || next->m_nFrameId != front->m_nFrameId;
}

void CGuideManager::Pop() {
    if (m_queue.empty()) return;
    m_queue.pop_front();
    if (m_queue.empty()) Complete();
}

void CGuideManager::CancelGuide() {
    if (m_queue.empty()) return;
    // The step pointer points into the queue, so this call has to come before Complete clears it.
    CGuideFrame::RemoveGuideControl(FrontContent(), nullptr);
    Complete();
}

void CGuideManager::StartGuideSetting() {
    if (!m_bCurrent) return;
    m_bEnabled = !m_queue.empty();
    ++m_nStartCount;
}

bool CGuideManager::IsAutomoveCancelConditionWithQuest(int, int) const {
    return false;
}

// The condition, the wait flag and the start count stay as they were; GetCurrentCondition hides
// the condition once no guide is current.
void CGuideManager::Complete() {
    m_queue.clear();
    m_bEnabled = false;
    m_bCurrent = false;
    m_nId = -1;
    CGuideFrame::SetPending(false);
}

bool CGuideFrame::m_bPending = false;
int CGuideFrame::m_nActivations = 0;
int CGuideFrame::m_nActiveFrameId = 0;

void CGuideFrame::ActivateGuideControl(CFrameLayer* window, bool) {
    // Reading m_pInstance rather than GetInstance means that showing a window doesn't create the
    // manager. A call turned away below leaves the pending flag set.
    CGuideManager* guide = CGuideManager::m_pInstance;
    if (!window || !guide || !guide->IsEnabled() || !guide->GetGuideContent()) return;
    m_bPending = false;
    ++m_nActivations;
    m_nActiveFrameId = window->GetFrameId();
}

void CGuideFrame::RemoveGuideControl(const CGuideContent*, const CGuideContent*) {}

void CGuideFrame::ResetFrame() {
    m_bPending = false;
    m_nActivations = 0;
    m_nActiveFrameId = 0;
}

namespace {
void NotShown(const char* what, const CGuideContent* step) {
    CLogText::LogMobile(4, "guide: the %s of a step of window %d is not shown (no tutorial windows)", what,
                        step ? step->m_nFrameId : 0);
}
} // namespace

void CGuideFrame::MakeGuideHelper(const CGuideContent* step) {
    NotShown("helper window", step);
}

void CGuideFrame::MakeGuideHelperNPC(const CGuideContent* step) {
    NotShown("helper dialogue", step);
}

void CGuideFrame::MakeGuideNotice(const CGuideContent* step) {
    NotShown("notice", step);
}

void CGuideFrame::MakeGuideImage(const CGuideContent* step) {
    NotShown("image", step);
}

void CGuideFrame::MakeGuideOpenFrame(const CGuideContent* step) {
    NotShown("window to open", step);
}

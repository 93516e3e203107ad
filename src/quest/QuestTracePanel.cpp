#include "quest/QuestTracePanel.h"

#include "combat/ReservedTrigger.h"
#include "core/LogText.h"

void CQuestTracePanel::OnTouchedPanel() {
    CRTQuestTraceMove::Reserve(this);
}

void CQuestTracePanel::NowMove() {
    // The move itself is the auto-play driver's, which is not built: say so rather than pretend.
    CLogText::LogMobile(4, "quest trace: the auto move to quest %u/%u is not built", m_questId.wCategory,
                        m_questId.wIndex);
}

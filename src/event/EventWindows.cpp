#include "event/EventWindows.h"

#include <string>

#include "core/LogText.h"

// Frame ids of the layout tables.
FRAME_WINDOW_IMPLEMENT(CWndEventPopup, 1234)
FRAME_WINDOW_IMPLEMENT(CTabEventPopupBuff, 1303)
FRAME_WINDOW_IMPLEMENT(CEventPopupBuffPanel, 1304)
FRAME_WINDOW_IMPLEMENT(CWndEventPopupBuffTooltip, 1314)
FRAME_WINDOW_IMPLEMENT(CEventPopupCategoryPanel, 1322)
FRAME_WINDOW_IMPLEMENT(CWndReward, 1418)
FRAME_WINDOW_IMPLEMENT(CWndEventPopupAttendType, 1446)
FRAME_WINDOW_IMPLEMENT(CWndEventPopupAttendTypePanel, 1447)
FRAME_WINDOW_IMPLEMENT(CWndEventPopupExchangeType, 1469)
FRAME_WINDOW_IMPLEMENT(CWndEventPopupExchangeTypePanel, 1472)
FRAME_WINDOW_IMPLEMENT(CWndEventPopupSupport, 1525)
FRAME_WINDOW_IMPLEMENT(CWndEventPopupAttendType2, 1546)
FRAME_WINDOW_IMPLEMENT(CWndEventPopupAttendType2Panel, 1548)
FRAME_WINDOW_IMPLEMENT(CWndEventPopupCampaignType1, 1549)

void CWndReward::OnRewardResult(bool success, const std::vector<int>& rows) {
    std::string list;
    for (int row : rows) list += (list.empty() ? "" : ", ") + std::to_string(row);
    CLogText::LogMobile(4, "reward: level rewards %s (%s); the reward window does not show them yet",
                        success ? "taken" : "refused", list.empty() ? "none" : list.c_str());
}

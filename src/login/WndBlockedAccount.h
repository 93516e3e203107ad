#pragma once
#include <string>

#include "ui/FrameLayer.h"

// The notice of a blocked account: the end of the block and the reason. Stand-in: keeps both.
class CWndBlockedAccount : public CFrameLayer {
    FRAME_INSTANCE_DECLARE(CWndBlockedAccount)
public:
    int GetFrameId() const override { return 1207; }
    void SetBlockedExpaireTime(long endTime, std::string reason) {
        m_nEndTime = endTime;
        m_strReason = std::move(reason);
    }
    long m_nEndTime = 0;
    std::string m_strReason;
};

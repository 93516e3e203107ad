#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "net/messages/NetGameRecords.h"
#include "ui/FrameLayer.h"

// The inquiry list of the service centre: pages of the player's inquiries.
class CWndServiceCenterQuestionAnswer : public CFrameLayer {
    FRAME_INSTANCE_DECLARE(CWndServiceCenterQuestionAnswer)
public:
    int GetFrameId() const override;

    // Stores the page count and the page shown; the previous-page button shows when page > 1, the next-page
    // button when page < pageCount.
    void SetPage(int pageCount, int page);
    // One panel per entry.
    void MakeList(std::vector<QuestionAnswerInfo>& entries) { m_vecEntries = entries; }

    int GetPageCount() const { return m_nPageCount; }
    int GetPage() const { return m_nPage; }
    bool IsPrevShown() const { return m_nPage > 1; }
    bool IsNextShown() const { return m_nPage < m_nPageCount; }
    const std::vector<QuestionAnswerInfo>& GetEntries() const { return m_vecEntries; }
    // The entry's button: "답변 확인" (enabled) once answered, else "답변 대기" (disabled).
    static const char* ButtonText(const QuestionAnswerInfo& entry);

private:
    int m_nPageCount = 0;
    int m_nPage = 0;
    std::vector<QuestionAnswerInfo> m_vecEntries;
};

// One inquiry opened: its question and its answer.
class CWndServiceCenterQuestionResult : public CFrameLayer {
    FRAME_INSTANCE_DECLARE(CWndServiceCenterQuestionResult)
public:
    int GetFrameId() const override;

    void Make(std::string first, std::string second) {
        m_strFirst = std::move(first);
        m_strSecond = std::move(second);
    }
    const std::string& GetFirst() const { return m_strFirst; }
    const std::string& GetSecond() const { return m_strSecond; }

private:
    std::string m_strFirst;
    std::string m_strSecond;
};

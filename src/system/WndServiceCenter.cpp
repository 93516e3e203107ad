#include "system/WndServiceCenter.h"

void CWndServiceCenterQuestionAnswer::SetPage(int pageCount, int page) {
    m_nPageCount = pageCount;
    m_nPage = page;
}

const char* CWndServiceCenterQuestionAnswer::ButtonText(const QuestionAnswerInfo& entry) {
    return entry.nState == 1 ? "답변 확인" : "답변 대기";
}

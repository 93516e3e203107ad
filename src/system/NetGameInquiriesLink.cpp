/*
 * Connects the game connection's inquiry messages to the service centre's windows: the installer
 * registers one static object, which hands a list to the window if it is open and opens the result
 * window for a single inquiry.
 */
#include "messages/NetGameHooks.h"
#include "system/WndServiceCenter.h"
#include "ui/RootLayer.h"

namespace {

// What the game connection's messages ask of the service centre's inquiry windows.
struct CNetGameInquiriesAnswer final : INetGameInquiries {
    void ShowInquiryList(int pageCount, int page, std::vector<QuestionAnswerInfo>& entries) override {
        if (CWndServiceCenterQuestionAnswer* window = CWndServiceCenterQuestionAnswer::GetInstance()) {
            window->SetPage(pageCount, page);
            window->MakeList(entries);
        }
    }

    void ShowInquiry(std::string first, std::string second) override {
        // The window is opened first so that the lookup below can find it.
        CRootLayer::GetInstance()->OpenUIFrame("CWndServiceCenterQuestionResult", 0, true, true);
        if (CWndServiceCenterQuestionResult* window = CWndServiceCenterQuestionResult::GetInstance())
            window->Make(std::move(first), std::move(second));
    }
};

CNetGameInquiriesAnswer s_answer;

} // namespace

// ---- Installed by the floor list.
void InstallNetGameInquiriesLink() {
    SetNetGameInquiries(&s_answer);
}

#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "messages/NetGameRecords.h"
#include "ui/FrameLayer.h"

class CListControl;

// The service centre's entry (frame 1227): the community's article (1043), the inquiry form (1054)
// and the player's inquiries (1055). Closing it closes the form and the list too.
class CWndServiceCenter : public CFrameLayer {
    FRAME_INSTANCE_DECLARE(CWndServiceCenter)
public:
    static constexpr int kArticle = 1043, kWrite = 1054, kList = 1055;
    static constexpr int kCommunityArticle = 21;

    int GetFrameId() const override { return 1227; }
    void OnButtonClick(plat::core::Ref* sender, int tag) override;
    // The community's article (through the SDK), the inquiry form, the list of inquiries.
    void OnButton_Article();
    void OnButton_Write();
    void OnButton_List();
    void OnDelete() override;
};

// The inquiry form (frame 1250): category combo 1150 (four categories, each with its body template),
// title edit 1206, body edit 1207, check box 1144 and send 1043. A category chosen replaces the body
// with its template; an empty title, an empty body or the untouched template is refused with a box.
class CWndServiceCenterQuestion : public CFrameLayer {
    FRAME_INSTANCE_DECLARE(CWndServiceCenterQuestion)
public:
    static constexpr int kCategory = 1150, kTitle = 1206, kBody = 1207, kCheck = 1144, kSend = 1043;

    int GetFrameId() const override { return 1250; }
    bool Initialize(plat::scene::Node* parent, unsigned long flags) override;
    void OnButtonClick(plat::core::Ref* sender, int tag) override;

    // The body template of a category (1 to 4); "" for any other.
    static std::string GetQuestionDesc(int category);
    int GetCategory() const;
    // Checks the form and sends it (3130) with the device's name, OS and app version.
    void OnSend();

private:
    void OnCategory(CEvent* event);
};

// The player's inquiries (frame 1255), five a page: next 1043, previous 1054, list 1423 of rows.
// Each page is asked of the server (3131); the page shown changes only when its answer arrives.
class CWndServiceCenterQuestionAnswer : public CFrameLayer {
    FRAME_INSTANCE_DECLARE(CWndServiceCenterQuestionAnswer)
public:
    static constexpr int kNext = 1043, kPrevious = 1054, kList = 1423;

    int GetFrameId() const override;
    bool Initialize(plat::scene::Node* parent, unsigned long flags) override;
    void OnButtonClick(plat::core::Ref* sender, int tag) override;
    // The next page, or the previous one from page 2 on, asked of the server.
    void OnButton_Next();
    void OnButton_Previous();

    // Stores the page count and the page shown; the previous-page button shows when page > 1, the next-page
    // button when page < pageCount.
    void SetPage(int pageCount, int page);
    // One row per entry, in order.
    void MakeList(std::vector<QuestionAnswerInfo>& entries);

    int GetPageCount() const { return m_nPageCount; }
    int GetPage() const { return m_nPage; }
    const std::vector<QuestionAnswerInfo>& GetEntries() const { return m_vecEntries; }
    // The entry's button: "답변 확인" (enabled) once answered, else "답변 대기" (disabled).
    static const char* ButtonText(const QuestionAnswerInfo& entry);
    CListControl* GetList();

private:
    int m_nPageCount = 1;
    int m_nPage = 1;
    std::vector<QuestionAnswerInfo> m_vecEntries;
};

// One inquiry of the list (frame 1260): its date 1371 ("2017.3.9 08:05", game calendar), title 1382 and
// the answer button 1043, which asks for the inquiry's texts (3132) once it is answered.
class CWndServiceCenterQuestionAnswerPanel : public CFrameLayer {
    FRAME_INSTANCE_DECLARE(CWndServiceCenterQuestionAnswerPanel)
public:
    static constexpr int kDate = 1371, kTitle = 1382, kAnswer = 1043;

    static CWndServiceCenterQuestionAnswerPanel* create();
    int GetFrameId() const override { return 1260; }
    void OnButtonClick(plat::core::Ref* sender, int tag) override;

    void Make(QuestionAnswerInfo& entry);
    const QuestionAnswerInfo& GetEntry() const { return m_entry; }
    // The date as the row shows it.
    static std::string DateText(int64_t time);

private:
    QuestionAnswerInfo m_entry;
};

// One inquiry opened (frame 1264): its question (1371) and its answer (1382).
class CWndServiceCenterQuestionResult : public CFrameLayer {
    FRAME_INSTANCE_DECLARE(CWndServiceCenterQuestionResult)
public:
    int GetFrameId() const override;

    void Make(std::string first, std::string second);
    const std::string& GetFirst() const { return m_strFirst; }
    const std::string& GetSecond() const { return m_strSecond; }

private:
    std::string m_strFirst;
    std::string m_strSecond;
};

#pragma once
#include <string>

#include "ui/FrameLayer.h"

class CItem;
class CListControl;

// One settled sale: the item, its two amounts in the auction currency and the date.
class CPanelAuctionCalculateList : public CFrameLayer {
    FRAME_INSTANCE_DECLARE(CPanelAuctionCalculateList)
public:
    static constexpr int kFrameId = 1070;
    enum : int {
        kSlot = 1320,
        kName = 1371,
        kCount = 1382,
        kGoldSecond = 1278,
        kRubySecond = 1080,
        kGoldFirst = 1279,
        kRubyFirst = 1076,
        kDate = 1393
    };
    static CPanelAuctionCalculateList* create();
    ~CPanelAuctionCalculateList() override;
    int GetFrameId() const override { return kFrameId; }
    bool OnControlEventHandler(CEvent*) override { return true; }
    void SetListItem(CItem* item, int first, int second, unsigned long long date);
    // The date's low 32 bits as a local date, "%d년 %d월 %d일 %d시 %d분".
    static std::string DateText(unsigned long long date);
};

// The settlement page (tab 1691): the player's settled sales page by page; asks for page 1 when made,
// and the answer tells the current and the last page. 1043 previous, 1054 next, label 1407 "%d/%d".
class CTabAuctionCalculate : public CFrameLayer {
    FRAME_INSTANCE_DECLARE(CTabAuctionCalculate)
public:
    static constexpr int kFrameId = 1069;
    enum : int { kList = 1423, kPrev = 1043, kNext = 1054, kPageLabel = 1407 };
    ~CTabAuctionCalculate() override;
    int GetFrameId() const override { return kFrameId; }
    bool Initialize(plat::scene::Node* parent, unsigned long value) override;
    bool OnControlEventHandler(CEvent* event) override;
    void OnButton_Button1(CEvent*);
    void OnButton_Button2(CEvent*);
    void OnListInit();
    void OnListAdd(CItem* item, int first, int second, unsigned long long date);
    void OnListUpdate(int page);
    void SetLimitPage(int lastPage);
    int GetCurrentPage() const { return m_nCurrentPage; }
    int GetLastPage() const { return m_nLastPage; }
    int GetRowCount() const;

private:
    int m_nCurrentPage = 0;
    int m_nLastPage = 0;
    CListControl* m_pList = nullptr;
};

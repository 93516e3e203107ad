#pragma once
#include <string>

#include "ui/FrameLayer.h"

class CItem;
class CListControl;

// The report of a finished option change (frame 1936): the item, the option before and after, the after
// text in gold when the option reached the top grade of the item's grade, and the success sound.
class CWndOptionChangeResult : public CFrameLayer {
    FRAME_INSTANCE_DECLARE(CWndOptionChangeResult)
public:
    static constexpr int kFrameId = 1936;
    enum : int { kItem = 1320, kName = 1371, kBefore = 1404, kAfter = 1409, kConfirm = 1043 };

    ~CWndOptionChangeResult() override;
    int GetFrameId() const override { return kFrameId; }
    bool OnControlEventHandler(CEvent* event) override;
    void Make(CItem* item, const std::string& before, const std::string& after, bool topGrade);
};

// The option change in which the player also picks the new attribute and a grade row carrying the
// material (frame 1072); it sends the same 1367 with the chosen attribute. It is opened by its class
// name; nothing in the enhance window opens it.
//
// The registered item is kept by id and looked up in the player's packs at each use.
class CWndOptionMergePopup : public CFrameLayer {
    FRAME_INSTANCE_DECLARE(CWndOptionMergePopup)
public:
    static constexpr int kFrameId = 1072;
    enum : int {
        kItem = 1320,
        kName = 1371,
        kNowList = 1423,
        kAttrList = 1424,
        kGradeList = 1619,
        kGold = 1278,
        kChange = 1043,
        kClose = 1054
    };

    ~CWndOptionMergePopup() override;
    int GetFrameId() const override { return kFrameId; }
    bool OnControlEventHandler(CEvent* event) override;
    void OnShortcutClick(plat::core::Ref* sender, int position, int other) override;

    CItem* GetItem() const;
    int GetChangeSlot() const { return m_nChangeSlot; }
    void SetStrengthenShortCut(CItem* item);
    void ItemClear();
    void MakeNowOptionList(CItem* item);
    void MakeChangeOptionList();
    // The grade rows of an attribute; no grade table is read, so the list stays empty.
    void MakeGradeList(int attr);
    void CheckChangeBtn();
    bool IsDuplicationOption(CItem* item, int currentAttr, int newAttr);
    void SendOptionChange();
    void UpdateStatus();
    void OnOptionChange();

private:
    CListControl* List(int id);
    void OnList_NowList(CEvent* event);
    void OnList_AttrList(CEvent* event);
    void OnList_GradeList(CEvent* event);

    unsigned m_nItemId = 0;
    std::string m_strBeforeOption;
    int m_nChangeSlot = -1;
};

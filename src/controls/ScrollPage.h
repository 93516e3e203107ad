#pragma once
#include <string>
#include <vector>

#include "platform/core/geometry.h"
#include "ui/BaseControl.h"

class CButtonControl;
class CMenuEx;
class CPropWndCtrl;
class CScrollControl;
class CScrollViewEx;
namespace plat::scene {
class MenuItem;
class Sprite;
} // namespace plat::scene

// Paging for a scroll control: one page is one view width (or height) of content. A row of page slots
// under the view marks the current page and jumps to a page when pressed; left and right arrows
// (control ids 1000 and 1001) step through the pages. The page control is a child of the scroll control,
// so it does not scroll with the content; the scroll control makes and replaces it (ScrollPageEnable)
// and snaps to the next or previous page after a drag. A page control that was bound without building
// (or made from a layout record and never bound) has no slots and ignores every page asked for.
class CScrollPage : public CBaseControl {
    RTTI_DECLARE(CScrollPage)
public:
    static constexpr int kArrowLeftId = 1000;
    static constexpr int kArrowRightId = 1001;
    static constexpr int kSlotSpacing = 22;

    static CRTTI* CreateObject();
    // Unbound: one page, page 0, no scroll view. Null on failure.
    static CScrollPage* create();
    bool init() override;
    // The base control's layout step; the tag is the record's id. Slots come only with a scroll control.
    void InitWithProp(CPropWndCtrl* record, CBaseControl* parent) override;

    // Binds to the control (which records this page control); `offsetBias` is added to offsets before
    // they are divided into pages; `build` makes the slots, the arrows and the page mark. Null changes
    // nothing.
    void SetScrollControl(CScrollControl* control, int offsetBias, bool build);
    // Shows a page: the content offset moves to it (animated or not), the arrows and the mark follow.
    // Pages outside the slots change nothing.
    void SetPage(int page, bool animate);
    int GetNowPage() const { return m_nNowPage; }
    int GetMaxPage() const { return m_nMaxPage; }
    // Slots report their page, arrows their id.
    void OnButtonClick(plat::core::Ref* sender, int id) override;
    // The slots, the mark and the built-in arrows (the outer arrows stay).
    void SetBarVisible(bool visible);
    // The whole page control.
    void SetPageVisible(bool visible);
    void SetBackSpriteVisible(bool) {}
    // Arrows beside the view, left of x = leftX and `rightGap` past its right edge, then page 0.
    void CreateArrowLeftRight(const std::string& leftImage, const std::string& rightImage, int leftX, int rightGap);
    // The content offset of a page; (0, 0) outside the slots.
    plat::core::Vec2 GetPagePos(int page) const;
    // The page the current offset shows, shown with animation.
    void SetPageRefresh();

    const std::vector<plat::scene::MenuItem*>& GetSlots() const { return m_vecSlot; }
    plat::scene::Sprite* GetPageMark() const { return m_pPageMark; }
    CButtonControl* GetArrowLeft() const { return m_pArrowLeft; }
    CButtonControl* GetArrowRight() const { return m_pArrowRight; }
    CButtonControl* GetArrowLeftOut() const { return m_pArrowLeftOut; }
    CButtonControl* GetArrowRightOut() const { return m_pArrowRightOut; }

protected:
    ~CScrollPage() override = default;

private:
    int Direction() const;
    plat::core::Size ViewSize() const;

    std::vector<plat::scene::MenuItem*> m_vecSlot; // in page order; children of the slot menu
    int m_nMaxPage = 1;
    int m_nNowPage = 0;
    CMenuEx* m_pSlotMenu = nullptr;
    plat::scene::Sprite* m_pPageMark = nullptr;
    CScrollControl* m_pScrollControl = nullptr;
    CScrollViewEx* m_pScrollView = nullptr;
    int m_nPageBias = 0;
    CButtonControl* m_pArrowLeft = nullptr;
    CButtonControl* m_pArrowRight = nullptr;
    CButtonControl* m_pArrowLeftOut = nullptr;
    CButtonControl* m_pArrowRightOut = nullptr;
    bool m_bPageVisible = true;
    bool m_bBarVisible = true;
};

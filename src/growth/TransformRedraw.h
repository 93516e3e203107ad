#pragma once
#include <string>

#include "platform/core/geometry.h"
#include "ui/FrameLayer.h"

class CLabelControl;
struct TransFormRedraw;
namespace plat::scene {
class Sprite;
}
namespace plat::spine {
class SkeletonAnimation;
}

// The card view of a redraw record: the card's skeleton playing "idle", its name in the grade colour,
// the class icons side by side and the grade-5 or grade-6 mark. Null, with the controls unchanged, when
// the card has no record in the transform table.
plat::spine::SkeletonAnimation* CreateReDrawSpine(const TransFormRedraw* record, CLabelControl* name,
                                                  plat::scene::Sprite* classIcon, plat::scene::Node* grade5,
                                                  plat::scene::Node* grade6);
// The time left until a record expires: whole days from one day up, else hours, minutes or seconds;
// "( 0초 )" once it is due.
std::string RedrawTimeLeftText(long long seconds);
// The redraw records changed (an update from the server or the expiry check): the redraw window is
// rebuilt, or closed once no record is left, and a popup whose record is gone closes. Nothing reads a
// record after it was erased.
void OnTransformRedrawRecordsChanged();

// What the row and both popups show of their record. The record is looked up again by its serial on
// every use, since the transform state may erase it at any time.
class CRedrawCardView {
public:
    enum { kView = 1087, kName = 1371, kClassIcon = 1529, kGrade5 = 1518, kGrade6 = 1540 };
    void SetArea(CFrameLayer* page, CPropWndCtrl* record);
    void Show(CFrameLayer* page, const TransFormRedraw* record);
    // The record shown, or null once the transform state no longer holds it.
    const TransFormRedraw* Record() const;
    int GetSerial() const { return m_nSerial; }
    plat::spine::SkeletonAnimation* GetSkeleton() const { return m_pSkeleton; }
    const plat::core::Vec2& GetViewPoint() const { return m_ptViewPoint; }

private:
    int m_nSerial = 0;
    bool m_bShown = false;
    plat::core::Vec2 m_ptViewPoint;
    plat::core::Size m_sizeView;
    plat::spine::SkeletonAnimation* m_pSkeleton = nullptr; // a child of the page
};

// The redraw window: one row per record in ascending serial, the two wallets and the shop shortcuts.
// The zone is hidden while it is open.
class CWndTransformRedrawingWindow : public CFrameLayer {
    FRAME_INSTANCE_DECLARE(CWndTransformRedrawingWindow)
public:
    enum { kFrameId = 1481 };
    enum { kShop = 1043, kRuby = 1054, kGold = 1055, kGoldShow = 1080, kRubyShow = 1278, kList = 1423 };
    CWndTransformRedrawingWindow();
    ~CWndTransformRedrawingWindow() override;
    int GetFrameId() const override { return kFrameId; }

    bool Initialize(plat::scene::Node* parent, unsigned long value) override;
    bool OnControlEventHandler(CEvent* event) override;
    void UpdateInfo();
    void UpdateGoldCash();
    // The rows in list order.
    std::vector<class CWndTransformRedrawingList*> GetRows() const;

private:
    void OnButton_Shop();
    void OnButton_Gold();
    void OnButton_Ruby();
};

// One row of the redraw window: the card view, the redraws left, the time left, change and select.
class CWndTransformRedrawingList : public CFrameLayer {
    FRAME_INSTANCE_DECLARE(CWndTransformRedrawingList)
public:
    enum { kFrameId = 1479 };
    enum { kLeft = 1382, kTime = 1393, kChange = 1043, kSelect = 1054 };
    static CWndTransformRedrawingList* create();
    ~CWndTransformRedrawingList() override;
    int GetFrameId() const override { return kFrameId; }

    plat::scene::Node* MakeCustomControl(CPropWndCtrl* record) override;
    bool OnControlEventHandler(CEvent* event) override;
    void InitInfo(const TransFormRedraw* record);
    void OnUpdateTimeString(float dt);
    void OnButton_Button1(CEvent* event);
    void OnButton_Button2(CEvent* event);
    CRedrawCardView& GetView() { return m_view; }

private:
    CRedrawCardView m_view;
};

// The change question: the card, the price of the next redraw and the redraws left; yes sends the
// redraw request.
class CWndTransformRedrwingPopup : public CFrameLayer {
    FRAME_INSTANCE_DECLARE(CWndTransformRedrwingPopup)
public:
    enum { kFrameId = 1484 };
    enum { kLeft = 1407, kPrice = 1080, kYes = 1043, kNo = 1054 };
    ~CWndTransformRedrwingPopup() override;
    int GetFrameId() const override { return kFrameId; }

    plat::scene::Node* MakeCustomControl(CPropWndCtrl* record) override;
    bool OnControlEventHandler(CEvent* event) override;
    void SetInfo(const TransFormRedraw* record);
    CRedrawCardView& GetView() { return m_view; }

private:
    CRedrawCardView m_view;
};

// The select question: the card; yes keeps it (the confirm request).
class CWndTransformRedrwingSelectPopup : public CFrameLayer {
    FRAME_INSTANCE_DECLARE(CWndTransformRedrwingSelectPopup)
public:
    enum { kFrameId = 1491 };
    enum { kYes = 1043, kNo = 1054 };
    ~CWndTransformRedrwingSelectPopup() override;
    int GetFrameId() const override { return kFrameId; }

    plat::scene::Node* MakeCustomControl(CPropWndCtrl* record) override;
    bool OnControlEventHandler(CEvent* event) override;
    void SetInfo(const TransFormRedraw* record);
    CRedrawCardView& GetView() { return m_view; }

private:
    CRedrawCardView m_view;
};

#pragma once
#include <string>
#include <vector>

#include "data/ItemAttrModif.h"
#include "platform/core/geometry.h"
#include "ui/FrameLayer.h"

#include "growth/PetTabs.h"
#include "growth/TransformCard.h"

class CScrollControl;
struct PropTransformCollection;

// The title row of a transform collection: its name with the owned members of the player's collection
// state, and its two bonus options; white once the collection is active, grey otherwise.
class CPanelTransformCollectionTopList : public CFrameLayer {
    FRAME_INSTANCE_DECLARE(CPanelTransformCollectionTopList)
public:
    enum { kFrameId = 1401 };
    enum Control { kTitle = 1371, kOptions = 1704 };
    static CPanelTransformCollectionTopList* create();
    int GetFrameId() const override { return kFrameId; }
    ~CPanelTransformCollectionTopList() override;
    bool OnControlEventHandler(CEvent*) override { return true; }

    void SetTransformCollection(PropTransformCollection* collection);
    void UpdateTransformCollection();
    PropTransformCollection* GetCollection() const { return m_pCollection; }
    // The options' text as given to the box.
    const std::string& GetOptionText() const { return m_strOptionText; }

private:
    PropTransformCollection* m_pCollection = nullptr;
    std::string m_strOptionText;
};

// The member row under an open collection: one card per member (up to four).
class CPanelTransformCollectionDownList : public TCollectionMembers<TransformCards, 4> {
    FRAME_INSTANCE_DECLARE(CPanelTransformCollectionDownList)
public:
    enum { kFrameId = 1396 };
    static CPanelTransformCollectionDownList* create();
    int GetFrameId() const override { return kFrameId; }
    ~CPanelTransformCollectionDownList() override;

    void SetTransformCollection(PropTransformCollection* collection) { SetCollection(collection); }
    // The members shown again; the first is chosen in the collection page.
    void UpdateTransformCollection() { ShowMembers(); }
    void SetSelectTransform(CPanelTransformCard* card) { CheckCard(card); }
};

// The panel of the options of every active transform collection, added up by attribute.
class CWndTransformCollectionOption : public CFrameLayer {
    FRAME_INSTANCE_DECLARE(CWndTransformCollectionOption)
public:
    enum { kFrameId = 1399 };
    enum Control { kText = 1703 };
    ~CWndTransformCollectionOption() override;
    int GetFrameId() const override { return kFrameId; }
    bool Initialize(plat::scene::Node* parent, unsigned long value) override;
    bool OnControlEventHandler(CEvent*) override { return true; }
    void SetOptionData();
    const std::vector<ItemAttrModif>& GetOptionSum() const { return m_vecOption; }

private:
    std::vector<ItemAttrModif> m_vecOption;
};

// The collection page of the transform window: the collections of the window's filter (the player's
// race), ten a page, one open member row under the row tapped, the chosen member's skeleton view and
// the summed options panel.
class CTabTransformCollection : public CFrameLayer, public ITransformCardHost {
    FRAME_INSTANCE_DECLARE(CTabTransformCollection)
public:
    enum { kFrameId = 1393 };
    enum Control { kList = 1423, kOptionsButton = 1043, kPrev = 1054, kNext = 1055, kPage = 1382, kName = 1371,
                   kOptionPlace = 1035, kView = 1087 };
    static constexpr int kRowsPerPage = 10;
    CTabTransformCollection();
    ~CTabTransformCollection() override;
    int GetFrameId() const override { return kFrameId; }

    plat::scene::Node* MakeCustomControl(CPropWndCtrl* record) override;
    bool Initialize(plat::scene::Node* parent, unsigned long value) override;
    bool OnControlEventHandler(CEvent* event) override;
    void onExit() override;

    void MakeCollectionList();
    void UpdateCollectionList();
    void SetTransformListPage(int page);
    void SetPageBtn();
    void SetSelectTransform(CPanelTransformCard* card) override;
    void OnList_Listctrl1(CEvent* event);
    void OnButton_Button1(CEvent* event);
    void RefreshBaseAni();

    CScrollControl* GetScroll() const { return m_pScroll; }
    bool IsExpanded() const { return m_bExpanded; }
    int GetExpandedIndex() const { return m_nExpandedIndex; }
    CPanelTransformCollectionDownList* GetDownList() const { return m_pDownList; }
    CWndTransformCollectionOption* GetOptionPanel() const { return m_pOptionPanel; }
    CPetSkeletonView& GetView() { return m_view; }
    int GetCurPage() const { return m_nCurPage; }
    int GetMaxPage() const { return m_nMaxPage; }

private:
    CPetSkeletonView m_view;
    bool m_bExpanded = false;
    int m_nExpandedIndex = -1;
    int m_nCurPage = 0;
    int m_nMaxPage = 0;
    plat::core::Vec2 m_ptOptionPos;
    CPanelTransformCollectionDownList* m_pDownList = nullptr; // owned by the list
    CWndTransformCollectionOption* m_pOptionPanel = nullptr;   // a sub-window
    CScrollControl* m_pScroll = nullptr;
};

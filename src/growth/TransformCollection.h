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
    enum { kTitle = 1371, kOptions = 1704 };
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

// Instantiated with the transform screens' sources.
extern template class TCollectionMembers<TransformCards, 4>;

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
    enum { kText = 1703 };
    ~CWndTransformCollectionOption() override;
    int GetFrameId() const override { return kFrameId; }
    bool Initialize(plat::scene::Node* parent, unsigned long value) override;
    bool OnControlEventHandler(CEvent*) override { return true; }
    void SetOptionData();
    const std::vector<ItemAttrModif>& GetOptionSum() const { return m_vecOption; }

private:
    std::vector<ItemAttrModif> m_vecOption;
};

// Instantiated with the transform screens' sources.
extern template class TCollectionPage<TransformCards, CPetSkeletonView>;

// The collection page of the transform window: the collections of the window's filter (the player's
// race), ten a page, one open member row under the row tapped, the chosen member's skeleton view and
// the summed options panel.
class CTabTransformCollection : public TCollectionPage<TransformCards, CPetSkeletonView>, public ITransformCardHost {
    FRAME_INSTANCE_DECLARE(CTabTransformCollection)
public:
    enum { kFrameId = 1393 };
    CTabTransformCollection();
    ~CTabTransformCollection() override;
    int GetFrameId() const override { return kFrameId; }

    void SetTransformListPage(int page) { ShowListPage(page); }
    void SetSelectTransform(CPanelTransformCard* card) override;
    void RefreshBaseAni();
};

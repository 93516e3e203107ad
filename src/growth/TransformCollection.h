#pragma once
#include <string>
#include <vector>

#include "data/ItemAttrModif.h"
#include "platform/core/geometry.h"
#include "ui/FrameLayer.h"

class CPanelTransformCard;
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
class CPanelTransformCollectionDownList : public CFrameLayer {
    FRAME_INSTANCE_DECLARE(CPanelTransformCollectionDownList)
public:
    enum { kFrameId = 1396 };
    static constexpr int kCards = 4;
    static CPanelTransformCollectionDownList* create();
    int GetFrameId() const override { return kFrameId; }
    ~CPanelTransformCollectionDownList() override;

    plat::scene::Node* MakeCustomControl(CPropWndCtrl* record) override;
    bool Initialize(plat::scene::Node* parent, unsigned long value) override;
    bool OnControlEventHandler(CEvent*) override { return true; }

    void SetTransformCollection(PropTransformCollection* collection);
    // The members shown again; the first is chosen in the collection page.
    void UpdateTransformCollection();
    void SetSelectTransform(CPanelTransformCard* card);
    CPanelTransformCard* GetCard(int i) const { return i >= 0 && i < kCards ? m_pCard[i] : nullptr; }

private:
    plat::core::Vec2 m_ptCardPos[kCards];
    PropTransformCollection* m_pCollection = nullptr;
    CPanelTransformCard* m_pCard[kCards] = {};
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

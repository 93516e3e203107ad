#pragma once
#include "growth/CardFigure.h"
#include "platform/core/geometry.h"
#include "ui/FrameLayer.h"

struct PropPet;
struct PropPetCollection;

// The card of one pet wherever pets are listed: the pet's sprite-pack figure clipped to the image area
// over its grade's background, a dark grey still for a pet the player does not own, the spare copies
// on the list page. Its mode says who owns it and where a tap goes.
class CPanelPetCard : public CFrameLayer {
    FRAME_INSTANCE_DECLARE(CPanelPetCard)
public:
    enum { kFrameId = 1360 };
    enum Mode { kModeList = 1, kModeQuick = 2, kModeSynthesis = 3, kModeQuickPopup = 4, kModeCollection = 5, kModeResult = 6 };
    enum Control { kImage = 1518, kCount = 1371, kCheck = 1144 };

    static CPanelPetCard* create();
    int GetFrameId() const override { return kFrameId; }
    ~CPanelPetCard() override;

    bool Initialize(plat::scene::Node* parent, unsigned long value) override;
    bool OnControlEventHandler(CEvent* event) override;

    // Shows the pet in the mode. A pet without its item record or sprite pack keeps the card's images.
    void SetData(PropPet* pet, int mode);
    void SetEmptyCard(int mode);
    // The spare copies; only on the list page: shown from 1, greyed at 0 while synthesis is chosen.
    void SetRealCount(int count);
    int GetRealCount() const { return m_nRealCount; }
    void SetCheckBox(bool on);
    bool GetSelect() const;
    // Display only: no check box, no count, the figure white.
    void SetViewMode();
    PropPet* GetPetData() const { return m_pPetData; }
    int GetPetId() const;
    int GetCardMode() const { return m_nCardMode; }
    // Whether the figure is the grey still of a pet not owned.
    bool IsGray() const { return m_figure.IsGray(); }
    bool IsAnimating() const { return m_figure.IsAnimating(); }
    CAniSpritePack* GetAnimation() const { return m_figure.GetAnimation(); }
    CShaderSpriteColor* GetColorSprite() const { return m_figure.GetColorSprite(); }

    void OnCheck_Check1(CEvent* event);
    void OnSummonPet(CEvent* event);
    // The answer to the trial-pet question (or none): the summon goes out unless it was Cancel.
    static void SummonAnswered(CEvent* answer, int petId);
    void OnUpdate(float dt);

private:
    CCardFigure m_figure;
    PropPet* m_pPetData = nullptr;
    int m_nCardMode = kModeList;
    int m_nRealCount = 0;
};

// The header row of a pet collection: its name with the owned members, and its options.
class CPanelPetCollectionTopList : public CFrameLayer {
    FRAME_INSTANCE_DECLARE(CPanelPetCollectionTopList)
public:
    enum { kFrameId = 1375 };
    enum Control { kTitle = 1371, kOptions = 1704 };
    static CPanelPetCollectionTopList* create();
    int GetFrameId() const override { return kFrameId; }
    ~CPanelPetCollectionTopList() override;
    bool OnControlEventHandler(CEvent*) override { return true; }

    void SetPetCollection(PropPetCollection* collection);
    void UpdatePetCollection();
    PropPetCollection* GetCollection() const { return m_pCollection; }

private:
    PropPetCollection* m_pCollection = nullptr;
};

// The member row under an open collection: one card per member pet.
class CPanelPetCollectionDownList : public CFrameLayer {
    FRAME_INSTANCE_DECLARE(CPanelPetCollectionDownList)
public:
    enum { kFrameId = 1370 };
    static constexpr int kCards = 5;
    static CPanelPetCollectionDownList* create();
    int GetFrameId() const override { return kFrameId; }
    ~CPanelPetCollectionDownList() override;

    plat::scene::Node* MakeCustomControl(CPropWndCtrl* record) override;
    bool Initialize(plat::scene::Node* parent, unsigned long value) override;
    bool OnControlEventHandler(CEvent*) override { return true; }

    void SetPetCollection(PropPetCollection* collection);
    void UpdatePetCollection();
    void SetSelectPet(CPanelPetCard* card);
    CPanelPetCard* GetCard(int i) const { return i >= 0 && i < kCards ? m_pPetCard[i] : nullptr; }

private:
    plat::core::Vec2 m_ptCardPos[kCards];
    PropPetCollection* m_pCollection = nullptr;
    CPanelPetCard* m_pPetCard[kCards] = {};
};

// The orange refusal toast of the pet screens.
void ShowPetToast(const char* key);

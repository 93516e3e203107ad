#pragma once
#include <functional>
#include <string>
#include <vector>

#include "growth/PetCard.h"
#include "platform/core/geometry.h"
#include "ui/FrameLayer.h"

class CPanelPetCollectionDownList;
class CScrollControl;
class CListControl;
class CPanelControl;
class CShaderSprite;
class CWndPetCollectionOption;
struct PropPet;
namespace plat::scene {
class RenderTexture;
class Sprite;
} // namespace plat::scene
namespace plat::spine {
class SkeletonAnimation;
}

// The pet's skeleton shown in a page's view area, fitted to it: an owned pet plays "idle" in a loop; a
// pet not owned is drawn once into a render texture and shown as its dark grey silhouette. Its pictures
// load with straight alpha, and their names leave the texture cache with the skeleton. The render
// texture and its grey sprite stay while silhouettes follow one another at one size and are drawn into
// again; an owned pet, no pet, a new size or the view's end lets them go.
class CPetSkeletonView {
public:
    ~CPetSkeletonView();
    // Where the view stands: the placeholder's rectangle in the page.
    void SetArea(CFrameLayer* page, CPropWndCtrl* record);
    void Show(CFrameLayer* page, const PropPet* pet);
    // The view's look: a fixed scale (0: fitted to the view area) and the margin the silhouette's
    // render texture keeps around the area on each side.
    void SetStyle(float fixedScale, float margin) {
        m_fFixedScale = fixedScale;
        m_fMargin = margin;
    }
    // A skeleton loaded by the caller (its pictures listed in TextureNames()) shown as Show does; the
    // earlier skeleton and silhouette must be removed first. Null shows nothing.
    void ShowLoaded(CFrameLayer* page, plat::spine::SkeletonAnimation* skeleton, bool owned);
    std::vector<std::string>& TextureNames() { return m_vecTextureName; }
    // Takes skeleton and silhouette off the page (the silhouette's render texture is kept for the next).
    void Remove();
    // The skeleton's pictures leave the texture cache.
    void ReleaseTextures();

    plat::spine::SkeletonAnimation* GetSkeleton() const { return m_pSkeleton; }
    CShaderSprite* GetSilhouette() const { return m_pSilhouette; }
    const std::vector<std::string>& GetTextureNames() const { return m_vecTextureName; }
    const plat::core::Vec2& GetViewPoint() const { return m_ptViewPoint; }
    // The shown skeleton drawn again as the silhouette, into the render texture it has while the size
    // stays; nothing without a skeleton.
    void RedrawSilhouette(CFrameLayer* page);
    // How many silhouettes were drawn, and whether a render texture is held now.
    int GetSilhouettesDrawn() const { return m_nSilhouettes; }
    bool HoldsRenderTarget() const { return m_pRenderTarget != nullptr; }

private:
    void DrawSilhouette(CFrameLayer* page);
    // The silhouette's render texture and grey sprite let go (the sprite taken off the page first).
    void ReleaseSilhouetteTarget();

    plat::spine::SkeletonAnimation* m_pSkeleton = nullptr;
    plat::core::Vec2 m_ptViewPoint;
    plat::core::Size m_sizeView;
    CShaderSprite* m_pSilhouette = nullptr;                // the grey sprite while it shows
    plat::scene::RenderTexture* m_pRenderTarget = nullptr; // retained with m_pGrey, see above
    CShaderSprite* m_pGrey = nullptr;                      // retained: the render texture's grey sprite
    std::vector<std::string> m_vecTextureName;
    int m_nSilhouettes = 0;
    float m_fFixedScale = 0;
    float m_fMargin = 20;
};

// The first page of the pet window: the pet table's pets as cards (TCardListTab), filtered by grade.
class CTabPetList : public TCardListTab<PetCards> {
    FRAME_INSTANCE_DECLARE(CTabPetList)
public:
    enum { kFrameId = 1353 };

    int GetFrameId() const override { return kFrameId; }
    ~CTabPetList() override;
};
extern template class TCardListTab<PetCards>;

// The info page: the pet's name, grade, seconds, options, grade effects and skeleton; for an owned pet
// the summon button with the count of summon scrolls.
class CTabPetListInfo : public CFrameLayer {
    FRAME_INSTANCE_DECLARE(CTabPetListInfo)
public:
    enum { kFrameId = 1356 };
    enum {
        kName = 1371,
        kCaption1 = 1382,
        kGrade = 1393,
        kCaption2 = 1377,
        kSeconds = 1378,
        kSummon = 1043,
        kScrolls = 1376,
        kScrollImage = 1518,
        kView = 1087
    };
    int GetFrameId() const override { return kFrameId; }
    ~CTabPetListInfo() override;

    plat::scene::Node* MakeCustomControl(CPropWndCtrl* record) override;
    bool Initialize(plat::scene::Node* parent, unsigned long value) override;
    bool OnControlEventHandler(CEvent* event) override;
    void onExit() override;

    void SetPetInfo(PropPet* pet);
    void SetInit();
    void SetPetSummonItemCount();
    void OnButton_Button1(CEvent* event);
    void OnSummonPet(CEvent* event);

    const PropPet* GetShowPet() const { return m_pShowPet; }
    CPetSkeletonView& GetView() { return m_view; }

private:
    PropPet* m_pShowPet = nullptr;
    CPetSkeletonView m_view;
};

// Instantiated with the pet screens' sources.
extern template class TQuickSlotPage<PetCards>;

// The quick-slot page: the six quick slots as cards; an owned list pet tapped arms the page, the slot
// tapped next takes it.
class CTabPetListQuick : public TQuickSlotPage<PetCards> {
    FRAME_INSTANCE_DECLARE(CTabPetListQuick)
public:
    enum { kFrameId = 1364 };
    int GetFrameId() const override { return kFrameId; }
    ~CTabPetListQuick() override;

    bool Initialize(plat::scene::Node* parent, unsigned long value) override;
    void SetQuickSlot() { ShowQuickSlots(); }
    void SetPetInfo(PropPet* pet);
    void SetInit();
    void SetSelectPet(CPanelPetCard* card) { ChooseSlot(card); }
};

// Instantiated with the pet screens' sources.
extern template class TSynthesisPage<PetCards>;

// The synthesis page: the four chosen pets as cards, taken out by a tap, the automatic choice, and the
// request once all four are filled.
class CTabPetListSynthesis : public TSynthesisPage<PetCards> {
    FRAME_INSTANCE_DECLARE(CTabPetListSynthesis)
public:
    enum { kFrameId = 1362 };
    int GetFrameId() const override { return kFrameId; }
    ~CTabPetListSynthesis() override;

    void SetPetSynthesis() { ShowSlots(); }
    void SetSelectPet(CPanelPetCard* card) { TakeOut(card); }
};

// Instantiated with the pet screens' sources.
extern template class TCollectionPage<PetCards, CPetSkeletonView>;

// The collection page of the pet window: the collections of the window's filter, ten a page, one open
// member row under the row tapped, the chosen member's skeleton and the summed options panel.
class CTabPetCollection : public TCollectionPage<PetCards, CPetSkeletonView> {
    FRAME_INSTANCE_DECLARE(CTabPetCollection)
public:
    enum { kFrameId = 1373 };
    int GetFrameId() const override { return kFrameId; }
    ~CTabPetCollection() override;

    void SetPetListPage(int page) { ShowListPage(page); }
    void SetSelectPet(CPanelPetCard* card);
};

// The pets a list shows for a grade filter (0: all) and a sub-tab, from the table's records in table
// order: owned pets first, then the others, grade by grade from 7 down under the filter of all; the
// unowned only under one grade's info page, and only pets owned twice or more for synthesis.
std::vector<PropPet*> PetListOrder(const std::vector<PropPet*>& table, int grade, int subTab);
// The four synthesis slots filled with the spare copies (owned count - 1) of the owned pets of the
// grade, in the pet state's order; false when there are fewer than four (the slots then hold a part).
bool FillSynthesisSlots(int grade, std::vector<int>& slots);

// The parts the pet and transform pages share.
// The bottom-centre point of a skeleton view's placeholder in its page (layout rectangles count from the
// top, the page's points from the bottom).
plat::core::Vec2 SkeletonViewPoint(CFrameLayer* page, CPropWndCtrl* record);
// The grade effects of the pet pages: every one stopped, then those of the grade started.
void ShowPetGradeEffects(CFrameLayer* page, int grade);

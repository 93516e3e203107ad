#pragma once
#include <functional>
#include <string>
#include <vector>

#include "data/ItemAttrModif.h"
#include "growth/PetCard.h"
#include "platform/core/geometry.h"
#include "ui/FrameLayer.h"

class CComboControl;

// The full-screen pet window: the pet list page and the collection page, with the collection filter
// shown while the collection page is chosen. The zone is hidden while it is open.
class CWndPetWindow : public CFrameLayer {
    FRAME_INSTANCE_DECLARE(CWndPetWindow)
public:
    enum { kFrameId = 1351 };
    enum {
        kTabPets = 1686,
        kTabCollections = 1690,
        kShop = 1043,
        kGold = 1054,
        kRuby = 1055,
        kGoldShow = 1080,
        kRubyShow = 1278,
        kComboPlace = 1150,
        kTabPlace = 1087,
        kCombo = 1045
    };
    CWndPetWindow();
    ~CWndPetWindow() override;
    int GetFrameId() const override { return kFrameId; }

    plat::scene::Node* MakeCustomControl(CPropWndCtrl* record) override;
    bool Initialize(plat::scene::Node* parent, unsigned long value) override;
    bool OnControlEventHandler(CEvent* event) override;
    void OnCommand(plat::core::Ref* sender) override;
    void OnClosePopupMenu() override;

    void OnTab_Tab1(CEvent* event);
    void OnTab_Tab2(CEvent* event);
    void OnComboBoxLinstner(CEvent* event);
    void UpdateGoldCash();
    // After pet data change: the list page rebuilt for its grade, the collection page refreshed.
    void UpdateList();
    // The quick-slot page of the list, as the quick popup opens it.
    void SetQuick();

    int GetCollectionFilter() const { return m_nCollectionFilter; }
    void SetCollectionFilter(int filter);
    CComboControl* GetCombo() const { return m_pComboGrade; }

private:
    void OnButton_Shop();
    void OnButton_Gold();
    void OnButton_Ruby();
    void MakeComboBoxGrade();

    int m_nCollectionFilter = 0;
    CComboControl* m_pComboGrade = nullptr;
    plat::core::Vec2 m_ptTabPos;
};

// Instantiated with the pet screens' sources.
extern template class TCardQuickPopup<PetCards>;
extern template class TQuickPopupGrade<PetCards>;
extern template class TQuickPopupList<PetCards>;

// The small popup that summons a pet without the pet window: the quick slots, or the owned pets of a
// grade. One at a time.
class CWndPetQuickPopup : public TCardQuickPopup<PetCards> {
    FRAME_INSTANCE_DECLARE(CWndPetQuickPopup)
public:
    enum { kFrameId = 1379 };
    enum { kPetWindow = kWindowButton, kListPlace = PetCards::kListPlace };
    ~CWndPetQuickPopup() override;
    int GetFrameId() const override { return kFrameId; }
};

// The quick popup's grade page: seven grade buttons handing over to the list page.
class CTabPetQuickPopupGrade : public TQuickPopupGrade<PetCards> {
    FRAME_INSTANCE_DECLARE(CTabPetQuickPopupGrade)
public:
    enum { kFrameId = 1381 };
    ~CTabPetQuickPopupGrade() override;
    int GetFrameId() const override { return kFrameId; }
};

// The quick popup's list page: six cards on six select buttons, the quick slots or a grade's owned pets
// in pages of six.
class CTabPetQuickPopupList : public TQuickPopupList<PetCards> {
    FRAME_INSTANCE_DECLARE(CTabPetQuickPopupList)
public:
    enum { kFrameId = 1348 };
    ~CTabPetQuickPopupList() override;
    int GetFrameId() const override { return kFrameId; }

    void SetQuickPetCard() { ShowQuickSlots(); }
    void SetGradePetCard(int grade) { ShowGradeCards(grade); }
    void SetPetListPage(int page) { ShowListPage(page); }
    const std::vector<PropPet*>& GetShowPets() const { return GetShown(); }
};

// The collection page's panel of the options of every completed collection, added up by attribute.
class CWndPetCollectionOption : public CFrameLayer {
    FRAME_INSTANCE_DECLARE(CWndPetCollectionOption)
public:
    enum { kFrameId = 1383 };
    enum { kText = 1703 };
    ~CWndPetCollectionOption() override;
    int GetFrameId() const override { return kFrameId; }
    bool Initialize(plat::scene::Node* parent, unsigned long value) override;
    bool OnControlEventHandler(CEvent*) override { return true; }
    void SetOptionData();
    const std::vector<ItemAttrModif>& GetOptionSum() const { return m_vecOptionSum; }

private:
    std::vector<ItemAttrModif> m_vecOptionSum;
};

// The collection panels' option sum: an option of a kind already summed adds its value (its type
// is not compared), a new kind is appended; the text is one line per summed option.
void AddOptionToSum(std::vector<ItemAttrModif>& sum, const ItemAttrModif& option);
std::string OptionSumText(const std::vector<ItemAttrModif>& sum);

// A filter combo over the place control (hidden), entries 0, 1, ... with the texts, entry 0 chosen;
// the listener hears every choice. Null when it cannot be made.
CComboControl* MakeFilterCombo(CFrameLayer* window, int placeId, int comboId, const std::vector<std::string>& texts,
                               const std::function<void(CEvent*)>& listener);

// The popup announcing a pet or transform card just gained: its card, three effects and a sound; any
// control closes it, the redraw button opening the redraw window first.
class CWndSynthesisResultPopup : public CFrameLayer {
    FRAME_INSTANCE_DECLARE(CWndSynthesisResultPopup)
public:
    enum { kFrameId = 1276 };
    enum { kCardPlace = 1087, kBanner = 1404, kRedraw = 1054 };
    CWndSynthesisResultPopup();
    ~CWndSynthesisResultPopup() override;
    int GetFrameId() const override { return kFrameId; }

    plat::scene::Node* MakeCustomControl(CPropWndCtrl* record) override;
    bool Initialize(plat::scene::Node* parent, unsigned long value) override;
    bool OnControlEventHandler(CEvent* event) override;

    // Kind 1 a pet, any other a transform card.
    void SetRewardData(int kind, int id, bool banner);
    void ShowRedrawBtn();
    CFrameLayer* GetLastCard() const { return m_pLastCard; }

private:
    void OnButton_Redraw();
    plat::core::Vec2 m_ptCardPos;
    CFrameLayer* m_pLastCard = nullptr; // a sub-window
};

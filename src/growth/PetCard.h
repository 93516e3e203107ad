#pragma once
#include <vector>

#include "growth/CardPages.h"
#include "platform/core/geometry.h"
#include "ui/FrameLayer.h"

struct PropPet;
struct PropPetCollection;

class CPanelPetCard;
class CTabPetList;
class CTabPetCollection;
class CWndPetQuickPopup;
class CTabPetQuickPopupGrade;
class CTabPetQuickPopupList;
class CWndPetWindow;
class CPanelPetCollectionTopList;
class CPanelPetCollectionDownList;
class CWndPetCollectionOption;

// The pet screens' classes, table and state, as the shared card screens reach them.
struct PetCards {
    using Card = CPanelPetCard;
    using Record = PropPet;
    using List = CTabPetList;
    using Popup = CWndPetQuickPopup;
    using Grade = CTabPetQuickPopupGrade;
    using QuickList = CTabPetQuickPopupList;
    using Window = CWndPetWindow;
    using Collection = PropPetCollection;
    using CollectionPage = CTabPetCollection;
    static constexpr const char* kCardClass = "CPanelPetCard";
    static constexpr const char* kPopupClass = "CWndPetQuickPopup";
    static constexpr const char* kGradePage = "CTabPetQuickPopupGrade";
    static constexpr const char* kQuickListPage = "CTabPetQuickPopupList";
    static constexpr const char* kWindowClass = "CWndPetWindow";
    static constexpr int kListPlace = 1087;

    static PropPet* Find(int petId);
    static std::vector<int> QuickSlots();
    // The owned pets of the grade, as the list's quick-slot page lists them.
    static std::vector<PropPet*> GradeCards(int grade);
    static const std::vector<int>& SynthesisSlots(const CTabPetList& list);
    static void SendSynthesis(const std::vector<int>& slots, bool showResult);
    static void ShowRefusal();
    // The collection's i-th member pet; null past its members or for a pet the table lacks.
    static PropPet* Member(const PropPetCollection& collection, int i);
    static void ChooseCollectionCard(CPanelPetCard* card);

    using TitleRow = CPanelPetCollectionTopList;
    using MemberRow = CPanelPetCollectionDownList;
    using OptionPanel = CWndPetCollectionOption;
    static constexpr const char* kOptionPanelClass = "CWndPetCollectionOption";
    // The collections of the pet window's filter.
    static std::vector<PropPetCollection*> FilteredCollections();
    // The page's grade effects stopped for good (they start as a member shows).
    static void PrepareCollectionPage(CFrameLayer* page);
    static void ShowTitle(CPanelPetCollectionTopList& row, PropPetCollection* collection);
    static void UpdateTitle(CPanelPetCollectionTopList& row);

    // The quick slots: whether the player owns the pet, a slot set, the list's chosen pet.
    static bool Owns(int petId);
    static void SetQuickSlot(int petId, int slot);
    static int SelectedId(const CTabPetList& list);
    static void ClearSelection(CTabPetList& list);

    // The list page (TCardListTab).
    static constexpr const char* kListInfoPage = "CTabPetListInfo";
    static constexpr const char* kListQuickPage = "CTabPetListQuick";
    static constexpr const char* kListSynthesisPage = "CTabPetListSynthesis";
    static constexpr const char* kSameGradeToast = "같은 등급의 펫을 선택해 주세요.";
    static constexpr const char* kTooFewToast = "합성을 위한 펫이 부족합니다.";
    static int Id(const PropPet& record);
    static std::vector<PropPet*> ListOrder(int grade, int subTab);
    static bool FillSynthesisSlots(int grade, std::vector<int>& slots);
    static void ShowListInfo(PropPet* record);
    static void ShowListQuick(PropPet* record);
    static void ClearListInfo();
    static void ClearListQuick();
    static void ShowListSynthesis();
    static void ClearListSynthesis();
    static void BeforeListSubTab(int subTab);
    static void AfterListSubTab(int subTab);
    static void Toast(const char* key);
};

// The card of one pet wherever pets are listed: the pet's sprite-pack figure clipped to the image area
// over its grade's background, a dark grey still for a pet the player does not own, the spare copies
// on the list page. Its mode says who owns it and where a tap goes.
class CPanelPetCard : public TPanelCard<PropPet> {
    FRAME_INSTANCE_DECLARE(CPanelPetCard)
public:
    enum { kFrameId = 1360 };

    static CPanelPetCard* create();
    int GetFrameId() const override { return kFrameId; }
    ~CPanelPetCard() override;

    // Shows the pet in the mode. A pet without its item record or sprite pack keeps the card's images.
    void SetData(PropPet* pet, int mode);
    // The spare copies; only on the list page: shown from 1, greyed at 0 while synthesis is chosen.
    void SetRealCount(int count);
    PropPet* GetPetData() const { return m_pRecord; }
    int GetPetId() const;

    void OnCheck_Check1(CEvent* event) override;
    void OnSummonPet(CEvent* event);
    // The answer to the trial-pet question (or none): the summon goes out unless it was Cancel.
    static void SummonAnswered(CEvent* answer, int petId);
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

// Instantiated with the pet screens' sources.
extern template class TCollectionMembers<PetCards, 5>;

// The member row under an open collection: one card per member pet.
class CPanelPetCollectionDownList : public TCollectionMembers<PetCards, 5> {
    FRAME_INSTANCE_DECLARE(CPanelPetCollectionDownList)
public:
    enum { kFrameId = 1370 };
    static CPanelPetCollectionDownList* create();
    int GetFrameId() const override { return kFrameId; }
    ~CPanelPetCollectionDownList() override;

    void SetPetCollection(PropPetCollection* collection) { SetCollection(collection); }
    void UpdatePetCollection() { ShowMembers(); }
    void SetSelectPet(CPanelPetCard* card) { CheckCard(card); }
};

// The orange refusal toast of the pet screens.
void ShowPetToast(const char* key);

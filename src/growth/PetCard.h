#pragma once
#include <vector>

#include "growth/CardPages.h"
#include "growth/CardScreens.h"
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

// The pet screens' classes, frames and texts, as the shared card screens reach them.
struct PetCardNames {
    using Card = CPanelPetCard;
    using Record = PropPet;
    using List = CTabPetList;
    using Popup = CWndPetQuickPopup;
    using Grade = CTabPetQuickPopupGrade;
    using QuickList = CTabPetQuickPopupList;
    using Window = CWndPetWindow;
    using Collection = PropPetCollection;
    using CollectionPage = CTabPetCollection;
    using TitleRow = CPanelPetCollectionTopList;
    using MemberRow = CPanelPetCollectionDownList;
    using OptionPanel = CWndPetCollectionOption;
    static constexpr const char* kCardClass = "CPanelPetCard";
    static constexpr const char* kPopupClass = "CWndPetQuickPopup";
    static constexpr const char* kGradePage = "CTabPetQuickPopupGrade";
    static constexpr const char* kQuickListPage = "CTabPetQuickPopupList";
    static constexpr const char* kWindowClass = "CWndPetWindow";
    static constexpr const char* kOptionPanelClass = "CWndPetCollectionOption";
    static constexpr const char* kListInfoPage = "CTabPetListInfo";
    static constexpr const char* kListQuickPage = "CTabPetListQuick";
    static constexpr const char* kListSynthesisPage = "CTabPetListSynthesis";
    static constexpr const char* kSameGradeToast = "같은 등급의 펫을 선택해 주세요.";
    static constexpr const char* kTooFewToast = "합성을 위한 펫이 부족합니다.";
    static constexpr int kListPlace = 1087;
    // The collection page opens the first row of every page it shows, and a tapped row takes the shown
    // member's skeleton view away.
    static constexpr bool kOpenFirstRowOfEveryPage = true;
    static constexpr bool kRowTapClearsView = true;
};
using PetCards = TCardScreens<PetCardNames>;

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
    enum { kTitle = 1371, kOptions = 1704 };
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

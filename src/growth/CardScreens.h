#pragma once
#include <vector>

class CFrameLayer;

// What the shared card screens (CardPages.h) reach of one kind of card, declared once for the pets and
// the transform cards. `Names` gives the kind's classes (Card, Record, List, Popup, Grade, QuickList,
// Window, Collection, CollectionPage, TitleRow, MemberRow, OptionPanel), its frame class names and
// texts; the kind's files define these functions for their own instance (PetCards, TransformCards).
template <class Names> struct TCardScreens : Names {
    using Card = typename Names::Card;
    using Record = typename Names::Record;
    using List = typename Names::List;
    using Collection = typename Names::Collection;
    using TitleRow = typename Names::TitleRow;

    static Record* Find(int id);
    static std::vector<int> QuickSlots();
    // The owned cards of the grade, as the list's quick-slot page lists them.
    static std::vector<Record*> GradeCards(int grade);
    static const std::vector<int>& SynthesisSlots(const List& list);
    static void SendSynthesis(const std::vector<int>& slots, bool showResult);
    static void ShowRefusal();
    // The collection's i-th member card; null past its members, for an empty member, or for a card the
    // table lacks.
    static Record* Member(const Collection& collection, int i);
    static void ChooseCollectionCard(Card* card);

    // The collections of the window's filter (of the player's race, for the transform cards).
    static std::vector<Collection*> FilteredCollections();
    // The page's grade effects stopped for good (they start as a member shows).
    static void PrepareCollectionPage(CFrameLayer* page);
    static void ShowTitle(TitleRow& row, Collection* collection);
    static void UpdateTitle(TitleRow& row);

    // The quick slots: whether the player owns the card, a slot set, the list's chosen card.
    static bool Owns(int id);
    static void SetQuickSlot(int id, int slot);
    static int SelectedId(const List& list);
    static void ClearSelection(List& list);

    // The list page (TCardListTab).
    static int Id(const Record& record);
    static std::vector<Record*> ListOrder(int grade, int subTab);
    // The info, quick-slot and synthesis pages shown for the chosen card, or cleared.
    static void ShowListInfo(Record* record);
    static void ClearListInfo();
    static void ShowListQuick(Record* record);
    static void ClearListQuick();
    static bool FillSynthesisSlots(int grade, std::vector<int>& slots);
    static void ShowListSynthesis();
    static void ClearListSynthesis();
    // Around a change of the list's page.
    static void BeforeListSubTab(int subTab);
    static void AfterListSubTab(int subTab);
    static void Toast(const char* key);
};

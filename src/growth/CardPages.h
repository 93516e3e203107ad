#pragma once
#include <algorithm>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "growth/CardFigure.h"
#include "platform/core/geometry.h"
#include "ui/Event.h"
#include "ui/FrameLayer.h"

// The screens of pets and transform cards are twins over another table: the card, the quick popup and
// its pages, the synthesis page and the collection member row are written once here. A kind's
// TCardScreens (CardScreens.h: PetCards, TransformCards) names its classes and reaches its table and state:
//   Card, Record, List (the card list page), Popup, Grade, QuickList (the quick popup and its pages),
//   Window, Collection, CollectionPage;
//   kCardClass, kPopupClass, kGradePage, kQuickListPage, kWindowClass, kListPlace;
//   Find(id), QuickSlots(), GradeCards(grade), SynthesisSlots(list), SendSynthesis(slots, result),
//   ShowRefusal(), Member(collection, i).

class CListControl;

// Whether the player stands in a zone where cards are not used (the quick popups refuse the window).
bool CardsRefusedHere();

// ---- the card ----------------------------------------------------------------------------------------

// What a pet card and a transform card share: the figure over the grade's background, the check box,
// the spare copies shown on the list page, and the mode that says who hosts the card.
template <class Record> class TPanelCard : public CFrameLayer {
public:
    enum Mode {
        kModeList = 1,
        kModeQuick = 2,
        kModeSynthesis = 3,
        kModeQuickPopup = 4,
        kModeCollection = 5,
        kModeResult = 6
    };
    enum { kImage = 1518, kCount = 1371, kCheck = 1144 };

    bool Initialize(plat::scene::Node* parent, unsigned long value) override {
        const bool built = CFrameLayer::Initialize(parent, value);
        for (int id : {kCount, kCheck})
            if (plat::scene::Node* node = Control<plat::scene::Node>(id)) node->setLocalZOrder(2);
        m_figure.Attach(this, kImage);
        return built;
    }
    bool OnControlEventHandler(CEvent* event) override {
        static const TapRow<TPanelCard> kTaps[] = {{kCheck, &TPanelCard::OnCheck_Check1}};
        DispatchTap(this, event, kTaps);
        return true;
    }
    virtual void OnCheck_Check1(CEvent* event) = 0;

    // No record: the empty slot's picture, no figure and no count.
    void SetEmptyCard(int mode) {
        m_pRecord = nullptr;
        m_nCardMode = mode;
        m_figure.Remove();
        m_figure.SetImage("interface/buddy/ui_pet_select_background.png");
        ShowControl(kCount, false);
        m_figure.StopUpdate();
    }
    int GetRealCount() const { return m_nRealCount; }
    void SetCheckBox(bool on) { m_figure.SetCheck(kCheck, on); }
    bool GetSelect() const { return m_figure.GetCheck(kCheck); }
    // Display only: no check box, no count, the figure white.
    void SetViewMode() { m_figure.SetViewMode(kCheck, kCount); }
    int GetCardMode() const { return m_nCardMode; }
    Record* GetRecord() const { return m_pRecord; }
    void OnUpdate(float dt) override { m_figure.OnUpdate(dt); }

    const CCardFigure& GetFigure() const { return m_figure; }
    // Whether the figure is the grey still of a card not owned.
    bool IsGray() const { return m_figure.IsGray(); }
    bool IsAnimating() const { return m_figure.IsAnimating(); }
    CAniSpritePack* GetAnimation() const { return m_figure.GetAnimation(); }
    CShaderSpriteColor* GetColorSprite() const { return m_figure.GetColorSprite(); }

protected:
    // The record and mode taken, the figure stopped; false without a record.
    bool BeginData(Record* record, int mode) {
        m_pRecord = record;
        m_nCardMode = mode;
        m_figure.StopUpdate();
        return record != nullptr;
    }
    // The figure of the pack over the grade's background, the count hidden until the spares are set.
    void ShowFigure(CSprPack* pack, int model, bool owned, int grade) {
        m_figure.Show(pack, model, owned);
        char background[64];
        std::snprintf(background, sizeof background, "interface/buddy/ui_pet_grade%02d_background.png", grade);
        m_figure.SetImage(background);
        ShowControl(kCount, false);
    }
    // The spare copies; only on the list page: shown from 1, greyed at 0 while synthesis is chosen.
    void ShowRealCount(int count, bool choosingSynthesis) {
        m_nRealCount = count;
        if (m_nCardMode != kModeList) return;
        m_figure.ShowSpares(kCount, count, count == 0 && choosingSynthesis);
    }

    CCardFigure m_figure;
    Record* m_pRecord = nullptr;
    int m_nCardMode = kModeList;
    int m_nRealCount = 0;
};

// ---- the quick popup ---------------------------------------------------------------------------------

// The parts the quick popups of pets and transform cards share (PetWindows.cpp).
// The frame: the base tab without a page, the grade tab opening `gradePage`, the list page `listPage` at
// the list place, the back button hidden, the popup at the left edge of the screen.
void BuildQuickPopup(CFrameLayer* popup, const plat::core::Vec2& listPos, const char* gradePage, const char* listPage,
                     int quickTab, int gradeTab, int back);
// A card of `cardClass` behind each of the `count` select buttons from `firstButton`, the buttons' own
// pictures clear (the card shows, the button takes the touch). `prepare` puts each card in view mode;
// answers the cards made (null where a button is missing).
std::vector<CFrameLayer*> MakeQuickPopupCards(CFrameLayer* page, const char* cardClass, int firstButton, int count,
                                              void (*prepare)(CFrameLayer* card));
// One page of a quick popup shown, the other hidden (either may be missing), the back button hidden.
void ShowQuickPopupPage(CFrameLayer* popup, int back, CFrameLayer* shown, CFrameLayer* hidden);
// A press of the previous or next page button: the page moved within 1..pages; false for other ids.
bool StepQuickPopupPage(int id, int prev, int next, int& page, int pages);
// Page buttons and label of a paged list.
void SetPetPageButtons(CFrameLayer* page, int prev, int next, int label, int page_, int pages);

// ---- the card list page ------------------------------------------------------------------------------

// The grade a grade tab of the list shows (1686 all: 0, 1690 to 1695: grades 7 down to 2); -1 for any
// other control.
int ListGradeOfTab(int id);
// The list page's places: the sub-pages' place 1087 and the nine card places, read from the layout.
void ReadListPlaces(CFrameLayer* tab, CPropWndCtrl* record, plat::core::Vec2& pagePos, plat::core::Vec2 (&cardPos)[9]);
// The list page's frame: the all-grades tab checked, the info tab (1696) the base tab, the info, quick
// (1697) and synthesis (1687) tabs opening their pages at the page place, the info page opened, nine
// hidden card sub-frames of `cardClass` at their places (null where one could not be made).
std::vector<CFrameLayer*> BuildCardListTab(CFrameLayer* tab, const plat::core::Vec2& pagePos, const char* infoPage,
                                           const char* quickPage, const char* synthesisPage, const char* cardClass,
                                           const plat::core::Vec2 (&cardPos)[9]);

// The first page of the pet and the transform windows: the kind's cards, nine a page, by grade tab, and
// the info, quick-slot and synthesis pages that act on the card tapped. It holds what those pages share:
// the selected card, the active page, the four synthesis slots and their grade. The kind's traits add:
//   kListInfoPage, kListQuickPage, kListSynthesisPage; Id(record), ListOrder(grade, subTab),
//   FillSynthesisSlots(grade, slots), ShowListInfo(record), ShowListQuick(record), ClearListInfo(),
//   ClearListQuick(), ShowListSynthesis(), ClearListSynthesis(), BeforeListSubTab(subTab),
//   AfterListSubTab(subTab), Toast(key), kSameGradeToast, kTooFewToast.
template <class Cards> class TCardListTab : public CFrameLayer {
public:
    using Card = typename Cards::Card;
    using Record = typename Cards::Record;
    enum SubTab { kSubInfo = 1, kSubQuick = 2, kSubSynthesis = 3 };
    enum {
        kTabAll = 1686,
        kTabInfo = 1696,
        kTabQuick = 1697,
        kTabSynthesis = 1687,
        kPrev = 1043,
        kNext = 1054,
        kPage = 1371,
        kPagePlace = 1087
    };
    static constexpr int kCards = 9;
    static constexpr int kSlots = 4;

    plat::scene::Node* MakeCustomControl(CPropWndCtrl* record) override;
    bool Initialize(plat::scene::Node* parent, unsigned long value) override;
    bool OnControlEventHandler(CEvent* event) override;

    // The table's cards of the grade (0: all) in the sub-page's order, from the first page.
    void SetList(int grade);
    void SetListPage(int page);
    // A list card tapped: shown on the info or quick page, or put in the first free synthesis slot.
    void SetSelectCard(Card* card);
    void DeleteSynthesis(int slot);
    void SetAutoSelect(int grade);
    bool SetAutoLogic(int grade);
    void SetPageBtn();
    void InitTabChange();
    // Switches to a page of the sub-tabs as its tab does (the windows' quick-slot road).
    void ChangeSubTab(int subTab);
    void ChangeGrade(int grade);

    int GetSubTab() const { return m_nSubTab; }
    void SetSubTab(int subTab) { m_nSubTab = subTab; }
    int GetSelectId() const { return m_nSelectId; }
    int GetGradeFilter() const { return m_nGradeFilter; }
    int GetSynthesisGrade() const { return m_nSynthesisGrade; }
    const std::vector<int>& GetSynthesisSlots() const { return m_vecSynthesis; }
    const std::vector<Record*>& GetShowCards() const { return m_vecShow; }
    Card* GetCard(int i) const { return i >= 0 && i < kCards ? m_pCard[i] : nullptr; }
    int GetCurPage() const { return m_nCurPage; }
    int GetMaxPage() const { return m_nMaxPage; }

private:
    void OnButton_TabInfo();
    void OnButton_TabQuick();
    void OnButton_TabSynthesis();
    void SelectFirstCard();
    void UncheckAll();

    int m_nSelectId = 0;
    int m_nSubTab = kSubInfo;
    std::vector<int> m_vecSynthesis = std::vector<int>(kSlots, 0);
    int m_nGradeFilter = 0;
    Card* m_pCard[kCards] = {};
    plat::core::Vec2 m_ptCardPos[kCards];
    std::vector<Record*> m_vecShow; // records of the kind's table
    int m_nCurPage = 0;
    int m_nMaxPage = 0;
    int m_nSynthesisGrade = 0;
    plat::core::Vec2 m_ptPagePos;
};

// The small popup at the screen's left edge that uses a card without its window: the quick slots, or
// the owned cards of a grade. One at a time.
template <class Cards> class TCardQuickPopup : public CFrameLayer {
public:
    enum { kTabQuick = 1686, kTabGrade = 1690, kWindowButton = 1043, kBack = 1054, kClose = 1055 };

    static typename Cards::Popup* OpenWindow();
    plat::scene::Node* MakeCustomControl(CPropWndCtrl* record) override;
    bool Initialize(plat::scene::Node* parent, unsigned long value) override;
    bool OnControlEventHandler(CEvent* event) override;

    void OnTab_Tab1(CEvent* event);
    void OnTab_Tab2(CEvent* event);
    // Into the window's quick slots; refused inside the zones where cards are not used.
    void OnButton_Button1(CEvent* event);
    void SetBackBtnView();

private:
    plat::core::Vec2 m_ptListPos;
};

// The quick popup's grade page: seven grade buttons handing over to the list page.
template <class Cards> class TQuickPopupGrade : public CFrameLayer {
public:
    bool OnControlEventHandler(CEvent* event) override;
    void ShowGrade(int grade);
};

// The quick popup's list page: six cards on six select buttons, the quick slots or a grade's owned cards
// in pages of six.
template <class Cards> class TQuickPopupList : public CFrameLayer {
public:
    using Card = typename Cards::Card;
    using Record = typename Cards::Record;
    enum { kPrev = 1043, kNext = 1054, kPage = 1371, kFirstSelect = 1055 };
    static constexpr int kCards = 6;

    bool Initialize(plat::scene::Node* parent, unsigned long value) override;
    bool OnControlEventHandler(CEvent* event) override;

    void ShowQuickSlots();
    void ShowGradeCards(int grade);
    void ShowListPage(int page);
    void SetPageBtn();
    void OnButton_Select(CEvent* event);
    Card* GetCard(int i) const { return i >= 0 && i < kCards ? m_pCard[i] : nullptr; }
    plat::scene::Node* GetSelectButton(int i) const { return i >= 0 && i < kCards ? m_pSelectButton[i] : nullptr; }
    int GetCurPage() const { return m_nCurPage; }
    int GetMaxPage() const { return m_nMaxPage; }
    const std::vector<Record*>& GetShown() const { return m_vecShow; }

private:
    Card* m_pCard[kCards] = {};
    plat::scene::Node* m_pSelectButton[kCards] = {};
    std::vector<Record*> m_vecShow;
    int m_nCurPage = 0;
    int m_nMaxPage = 0;
};

// ---- the quick-slot page -----------------------------------------------------------------------------

// The list's quick-slot page: the six quick slots as cards; an owned list card tapped arms the page, the
// slot tapped next takes it (and no other slot keeps it); a filled slot tapped twice is emptied. The
// kind shows the armed card's text (its SetInit and info).
template <class Cards> class TQuickSlotPage : public CFrameLayer {
public:
    using Card = typename Cards::Card;
    static constexpr int kCards = 6;

    plat::scene::Node* MakeCustomControl(CPropWndCtrl* record) override;
    // The cards made, hidden, at their places.
    bool Initialize(plat::scene::Node* parent, unsigned long value) override;
    bool OnControlEventHandler(CEvent*) override { return true; }

    // The slots' cards; a slot's card the player no longer owns is left as it was.
    void ShowQuickSlots();
    void SetQuickReady() { m_bQuickReady = true; }
    bool IsQuickReady() const { return m_bQuickReady; }
    // Every other slot holding the card emptied; false when one was.
    bool SetQuickCheck(int id, int slot);
    // A slot tapped: the armed card put in it, or a filled slot chosen, or emptied when chosen again.
    void ChooseSlot(Card* card);
    Card* GetCard(int i) const { return i >= 0 && i < kCards ? m_pCard[i] : nullptr; }

private:
    Card* m_pCard[kCards] = {};
    plat::core::Vec2 m_ptCardPos[kCards];
    bool m_bQuickReady = false;
};

// ---- the synthesis page ------------------------------------------------------------------------------

// The list's synthesis page: the four chosen cards, taken out by a tap, the automatic choice, and the
// request once all four are filled.
template <class Cards> class TSynthesisPage : public CFrameLayer {
public:
    using Card = typename Cards::Card;
    enum { kSynthesis = 1043, kAuto = 1054, kResultCheck = 1144 };
    static constexpr int kCards = 4;

    plat::scene::Node* MakeCustomControl(CPropWndCtrl* record) override;
    bool Initialize(plat::scene::Node* parent, unsigned long value) override;
    bool OnControlEventHandler(CEvent* event) override;

    void SetInit();
    // The cards of the list's synthesis slots; the request button enabled once all four are filled.
    void ShowSlots();
    // A chosen card tapped leaves its slot.
    void TakeOut(Card* card);
    void OnButton_Button1(CEvent* event);
    void OnButton_Button2(CEvent* event);
    Card* GetCard(int i) const { return i >= 0 && i < kCards ? m_pCard[i] : nullptr; }

private:
    Card* m_pCard[kCards] = {};
    plat::core::Vec2 m_ptCardPos[kCards];
};

// ---- the collection rows -----------------------------------------------------------------------------

// The title row's look: "name (owned/total)" and the option lines, white once the collection is active.
void ShowCollectionTitle(CFrameLayer* row, int titleId, int optionsId, const std::string& name, int owned, int total,
                         bool active, const std::string& options);
// The collection page's button that shows or hides the options panel, its text following.
void ToggleCollectionOptions(CFrameLayer* page, int buttonId, CFrameLayer* panel);
// A collection's title row added to the page's list, its panel knowing the collection; false when the
// list refused the row (it is gone then).
bool AddCollectionRow(CListControl* list, CFrameLayer* row, int collectionId, void* collection);
// Every shown row updated: the open member row with `members`, the title rows with `title`.
void UpdateCollectionRows(CListControl* list, CFrameLayer* openMembers, void (*members)(CFrameLayer*),
                          void (*title)(CFrameLayer*));

// The member row under an open collection: one card per member.
template <class Cards, int N> class TCollectionMembers : public CFrameLayer {
public:
    using Card = typename Cards::Card;
    using Collection = typename Cards::Collection;
    static constexpr int kCards = N;

    plat::scene::Node* MakeCustomControl(CPropWndCtrl* record) override;
    bool Initialize(plat::scene::Node* parent, unsigned long value) override;
    bool OnControlEventHandler(CEvent*) override { return true; }

    void SetCollection(Collection* collection) {
        m_pCollection = collection;
        ShowMembers();
    }
    // The members shown again; the first is chosen in the collection page.
    void ShowMembers();
    // Only the card is checked.
    void CheckCard(Card* card);
    Card* GetCard(int i) const { return i >= 0 && i < kCards ? m_pCard[i] : nullptr; }

private:
    plat::core::Vec2 m_ptCardPos[kCards];
    Collection* m_pCollection = nullptr;
    Card* m_pCard[kCards] = {};
};

// ---- the collection page -----------------------------------------------------------------------------

class CScrollControl;
class CPanelControl;

// The collection pages' list. One page of rows: the list emptied with a new scroll control, then
// `addRow(list, k)` for k from (page - 1) x `perPage` up to the count; laid out. `scroll` holds the new
// scroll control before any row is made (member rows clip to it).
void FillCollectionPage(CFrameLayer* tab, int listId, int page, int perPage, int count, CScrollControl*& scroll,
                        const std::function<void(CListControl*, int)>& addRow);
// The first row of the page reported as tapped (its member row opens), when the page has one.
void OpenFirstCollectionRow(CFrameLayer* tab, int listId);
// A tapped row: the open member row removed; the row open already closes (null); any other opens a
// member row `make()` right under it, marked a sub-panel, filled with the row's data by `fill`, and
// scrolled into view. `expanded` and `index` follow.
CFrameLayer* ToggleCollectionMembers(CListControl* list, CPanelControl* panel, bool& expanded, int& index,
                                     const std::function<CFrameLayer*()>& make,
                                     const std::function<void(CFrameLayer*, void*)>& fill);

// The collection page of a card window: the collections of the window's filter, ten a page, one open
// member row under the row tapped, the chosen member's skeleton view and the summed options panel. The
// kind shows the chosen member (its skeleton, grade effect and name).
template <class Cards, class View> class TCollectionPage : public CFrameLayer {
public:
    using Card = typename Cards::Card;
    using Collection = typename Cards::Collection;
    using TitleRow = typename Cards::TitleRow;
    using MemberRow = typename Cards::MemberRow;
    using OptionPanel = typename Cards::OptionPanel;
    enum {
        kList = 1423,
        kOptionsButton = 1043,
        kPrev = 1054,
        kNext = 1055,
        kPage = 1382,
        kName = 1371,
        kOptionPlace = 1035,
        kView = 1087
    };
    static constexpr int kRowsPerPage = 10;

    plat::scene::Node* MakeCustomControl(CPropWndCtrl* record) override;
    bool Initialize(plat::scene::Node* parent, unsigned long value) override;
    bool OnControlEventHandler(CEvent* event) override;
    void onExit() override;

    void MakeCollectionList();
    void UpdateCollectionList();
    // A page of title rows; the first row opens.
    void ShowListPage(int page);
    void SetPageBtn();
    void OnList_Listctrl1(CEvent* event);
    void OnButton_Button1(CEvent* event);

    CScrollControl* GetScroll() const { return m_pScroll; }
    bool IsExpanded() const { return m_bExpanded; }
    int GetExpandedIndex() const { return m_nExpandedIndex; }
    MemberRow* GetDownList() const { return m_pDownList; }
    OptionPanel* GetOptionPanel() const { return m_pOptionPanel; }
    View& GetView() { return m_view; }
    int GetCurPage() const { return m_nCurPage; }
    int GetMaxPage() const { return m_nMaxPage; }

protected:
    // The name label emptied.
    void ClearName();

    View m_view;
    MemberRow* m_pDownList = nullptr; // owned by the list

private:
    bool m_bExpanded = false;
    int m_nExpandedIndex = -1;
    int m_nCurPage = 0;
    int m_nMaxPage = 0;
    plat::core::Vec2 m_ptOptionPos;
    OptionPanel* m_pOptionPanel = nullptr; // a sub-window
    CScrollControl* m_pScroll = nullptr;
};

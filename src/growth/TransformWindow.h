#pragma once
#include <string>
#include <vector>

#include "growth/PetTabs.h"
#include "growth/TransformCard.h"
#include "platform/core/geometry.h"
#include "ui/FrameLayer.h"

class CComboControl;
struct PropTransform;

// The full-screen transform window: the card list page and the collection page, the collection filter
// on the collection page and the attack-type filter on the list's info page. The zone is hidden while
// it is open.
class CWndTransformWindow2 : public CFrameLayer {
    FRAME_INSTANCE_DECLARE(CWndTransformWindow2)
public:
    enum { kFrameId = 1387 };
    enum {
        kTabCards = 1686,
        kTabCollections = 1690,
        kShop = 1043,
        kGold = 1054,
        kRuby = 1055,
        kGoldShow = 1080,
        kRubyShow = 1278,
        kCollectionPlace = 1150,
        kAttackPlace = 1186,
        kTabPlace = 1087,
        kCollectionCombo = 1045,
        kAttackCombo = 1046
    };
    CWndTransformWindow2();
    ~CWndTransformWindow2() override;
    int GetFrameId() const override { return kFrameId; }

    plat::scene::Node* MakeCustomControl(CPropWndCtrl* record) override;
    bool Initialize(plat::scene::Node* parent, unsigned long value) override;
    bool OnControlEventHandler(CEvent* event) override;
    void OnCommand(plat::core::Ref* sender) override;
    void OnClosePopupMenu() override;

    void OnTab_Tab1(CEvent* event);
    void OnTab_Tab2(CEvent* event);
    // The card list's quick-slot page, as the quick popup opens it.
    void SetQuick();
    // After card messages: the list rebuilt for its grade.
    void UpdateList();
    void RefreshBaseAni();
    void SetEquipComboView(bool show);
    void UpdateGoldCash();
    // A value chosen in the attack-type combo: the list rebuilt under it.
    void OnAttackComboChosen(int value);
    // A value chosen in the collection combo: the collection page rebuilt under it.
    void OnCollectionComboChosen(int value);

    int GetComboFilter() const { return m_nComboFilter; }
    CComboControl* GetAttackCombo() const { return m_pAttackCombo; }
    CComboControl* GetCollectionCombo() const { return m_pCollectionCombo; }

private:
    void OnButton_Shop();
    void OnButton_Gold();
    void OnButton_Ruby();
    int m_nComboFilter = 0;
    CComboControl* m_pCollectionCombo = nullptr;
    CComboControl* m_pAttackCombo = nullptr;
    plat::core::Vec2 m_ptTabPos;
};

// The first page of the transform window: the table's cards of the player's race (TCardListTab), by
// grade tab; it hosts the list's cards.
class CTabTransformList : public TCardListTab<TransformCards>, public ITransformCardHost {
    FRAME_INSTANCE_DECLARE(CTabTransformList)
public:
    enum { kFrameId = 1405 };
    CTabTransformList();
    ~CTabTransformList() override;
    int GetFrameId() const override { return kFrameId; }

    void SetSelectTransform(CPanelTransformCard* card) override { SetSelectCard(card); }
    bool IsChoosingSynthesis() const override { return GetSubTab() == kSubSynthesis; }
    void RefreshBaseAni();
};
extern template class TCardListTab<TransformCards>;

// The info page: the card's name, grade, options, grade effect and skeleton (its skin model with its
// skin when it has one); for an owned card the transform button with the count of summon scrolls.
class CTabTransformListInfo : public CFrameLayer {
    FRAME_INSTANCE_DECLARE(CTabTransformListInfo)
public:
    enum { kFrameId = 1412 };
    enum {
        kName = 1371,
        kCaption = 1382,
        kGrade = 1393,
        kTransform = 1043,
        kScrolls = 1376,
        kScrollImage = 1518,
        kView = 1087
    };
    CTabTransformListInfo();
    ~CTabTransformListInfo() override;
    int GetFrameId() const override { return kFrameId; }

    plat::scene::Node* MakeCustomControl(CPropWndCtrl* record) override;
    bool Initialize(plat::scene::Node* parent, unsigned long value) override;
    bool OnControlEventHandler(CEvent* event) override;
    void onExit() override;

    void SetTransformInfo(PropTransform* record);
    void SetInit();
    void SetTransformSummonItemCount();
    void RefreshBaseAni();
    void OnButton_Button1(CEvent* event);
    // The answer to the trial question (or none): the request goes out and the window closes, unless
    // it was Cancel.
    static void OnTransform(CEvent* answer, int transformId);

    const PropTransform* GetShowTransform() const { return m_pShowTransform; }
    CPetSkeletonView& GetView() { return m_view; }

private:
    PropTransform* m_pShowTransform = nullptr;
    CPetSkeletonView m_view;
};

// Instantiated with the transform screens' sources.
extern template class TQuickSlotPage<TransformCards>;

// The quick-slot page: the six quick slots as cards; an owned list card tapped arms the page, the slot
// tapped next takes it (and no other slot keeps it); a filled slot tapped twice is emptied.
class CTabTransformListQuick : public TQuickSlotPage<TransformCards>, public ITransformCardHost {
    FRAME_INSTANCE_DECLARE(CTabTransformListQuick)
public:
    enum { kFrameId = 1414 };
    CTabTransformListQuick();
    ~CTabTransformListQuick() override;
    int GetFrameId() const override { return kFrameId; }

    bool Initialize(plat::scene::Node* parent, unsigned long value) override;
    void SetQuickSlot() { ShowQuickSlots(); }
    void SetTransformInfo(PropTransform* record);
    void SetInit();
    void SetSelectTransform(CPanelTransformCard* card) override { ChooseSlot(card); }
};

// Instantiated with the transform screens' sources.
extern template class TSynthesisPage<TransformCards>;

// The synthesis page: the four chosen cards, taken out by a tap, the automatic choice, and the
// request once all four are filled.
class CTabTransformListSynthesis : public TSynthesisPage<TransformCards>, public ITransformCardHost {
    FRAME_INSTANCE_DECLARE(CTabTransformListSynthesis)
public:
    enum { kFrameId = 1416 };
    CTabTransformListSynthesis();
    ~CTabTransformListSynthesis() override;
    int GetFrameId() const override { return kFrameId; }

    // The slots shown from the start.
    bool Initialize(plat::scene::Node* parent, unsigned long value) override;
    void SetTransformSynthesis() { ShowSlots(); }
    void SetSelectTransform(CPanelTransformCard* card) override { TakeOut(card); }
};

// The transform skeleton view of a card on a page: the earlier skeleton, its pictures and silhouette
// gone; the card's skeleton playing "idle" when owned, else its grey silhouette; the grade effect
// (effect nodes 1296, 1297, 1263, 1041 and 1071 for grades 2 to 6) started, the others stopped.
void ShowTransformView(CFrameLayer* page, CPetSkeletonView& view, const PropTransform& record);
// The grade effect the page shows played again from its start (a page that was hidden left it as it
// was); none for a card without one (grade 7) or before a card is shown.
void RestartShownGradeEffect(CFrameLayer* page);

// The cards a list shows for a grade filter (0: all) and a sub-tab: the table in (sort order, card id)
// order, the player's race only; owned cards first, then the others, grade by grade from 7 down under
// the filter of all; the unowned only under one grade's info page; the player's class only on the
// quick page; cards owned twice or more for synthesis; on the info page the attack filter (0 all).
std::vector<PropTransform*> TransformListOrder(std::vector<PropTransform*> table, int grade, int subTab,
                                               int attackFilter);

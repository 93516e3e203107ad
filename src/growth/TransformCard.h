#pragma once
#include <vector>

#include "growth/CardPages.h"
#include "growth/CardScreens.h"
#include "ui/FrameLayer.h"

struct PropTransform;

class CPanelTransformCard;
// A screen that hosts transform cards of one mode takes their taps (the list, quick-slot, synthesis and
// collection pages register themselves while they exist).
class ITransformCardHost {
public:
    virtual ~ITransformCardHost() = default;
    virtual void SetSelectTransform(CPanelTransformCard* card) = 0;
    // Whether the list is choosing synthesis cards (a card without a spare copy is dimmed then).
    virtual bool IsChoosingSynthesis() const { return false; }
};

class CTabTransformList;
class CTabTransformCollection;
class CWndTransformQuickPopup;
class CTabTransformQuickPopupGrade;
class CTabTransformQuickPopupList;
class CWndTransformWindow2;
struct PropTransformCollection;
class CPanelTransformCollectionTopList;
class CPanelTransformCollectionDownList;
class CWndTransformCollectionOption;

// The transform screens' classes, frames and texts, as the shared card screens reach them.
struct TransformCardNames {
    using Card = CPanelTransformCard;
    using Record = PropTransform;
    using List = CTabTransformList;
    using Popup = CWndTransformQuickPopup;
    using Grade = CTabTransformQuickPopupGrade;
    using QuickList = CTabTransformQuickPopupList;
    using Window = CWndTransformWindow2;
    using Collection = PropTransformCollection;
    using CollectionPage = CTabTransformCollection;
    using TitleRow = CPanelTransformCollectionTopList;
    using MemberRow = CPanelTransformCollectionDownList;
    using OptionPanel = CWndTransformCollectionOption;
    static constexpr const char* kCardClass = "CPanelTransformCard";
    static constexpr const char* kPopupClass = "CWndTransformQuickPopup";
    static constexpr const char* kGradePage = "CTabTransformQuickPopupGrade";
    static constexpr const char* kQuickListPage = "CTabTransformQuickPopupList";
    static constexpr const char* kWindowClass = "CWndTransformWindow2";
    static constexpr const char* kOptionPanelClass = "CWndTransformCollectionOption";
    static constexpr const char* kListInfoPage = "CTabTransformListInfo";
    static constexpr const char* kListQuickPage = "CTabTransformListQuick";
    static constexpr const char* kListSynthesisPage = "CTabTransformListSynthesis";
    static constexpr const char* kSameGradeToast = "같은 등급의 카드를 선택해 주세요.";
    static constexpr const char* kTooFewToast = "합성을 위한 카드가 부족합니다.";
    static constexpr int kListPlace = 1035;
    // The collection page opens the first row only when its list is made anew; a tapped row or a page
    // change leaves the shown member's skeleton view as it is.
    static constexpr bool kOpenFirstRowOfEveryPage = false;
    static constexpr bool kRowTapClearsView = false;
};
using TransformCards = TCardScreens<TransformCardNames>;

// The card of one transform card wherever cards are listed: the card's sprite-pack figure clipped to
// the image area over its grade's background, a dark grey still for a card the player does not own,
// the icons of the classes it serves and the spare copies. Its mode says who hosts it and where a tap
// goes; in the quick popup a tap transforms the player.
class CPanelTransformCard : public TPanelCard<PropTransform> {
    FRAME_INSTANCE_DECLARE(CPanelTransformCard)
public:
    enum { kFrameId = 1390 };
    enum { kClassIcon = 1529 };

    static CPanelTransformCard* create();
    int GetFrameId() const override { return kFrameId; }
    ~CPanelTransformCard() override;

    bool Initialize(plat::scene::Node* parent, unsigned long value) override;

    // Shows the card in the mode. A card whose figure does not load keeps the card's pictures.
    void SetData(PropTransform* record, int mode);
    void SetEmptyCard(int mode);
    void SetRealCount(int count);
    PropTransform* GetTransformData() const { return m_pRecord; }
    int GetTransformId() const;

    void OnCheck_Check1(CEvent* event) override;
    // The answer to the trial question (or none): the transform request goes out unless it was Cancel,
    // and the quick popup closes.
    static void TransformAnswered(CEvent* answer, int transformId);

    // The host of a mode's cards; null when none is open.
    static void SetHost(int mode, ITransformCardHost* host);
    static ITransformCardHost* GetHost(int mode);
};

// The orange refusal toast of the transform screens.
void ShowTransformToast(const char* key);

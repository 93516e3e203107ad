#pragma once
#include "growth/CardFigure.h"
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

// The card of one transform card wherever cards are listed: the card's sprite-pack figure clipped to
// the image area over its grade's background, a dark grey still for a card the player does not own,
// the icons of the classes it serves and the spare copies. Its mode says who hosts it and where a tap
// goes; in the quick popup a tap transforms the player.
class CPanelTransformCard : public CFrameLayer {
    FRAME_INSTANCE_DECLARE(CPanelTransformCard)
public:
    enum { kFrameId = 1390 };
    enum Mode { kModeList = 1, kModeQuick = 2, kModeSynthesis = 3, kModeQuickPopup = 4, kModeCollection = 5, kModeResult = 6 };
    enum Control { kImage = 1518, kClassIcon = 1529, kCount = 1371, kCheck = 1144 };

    static CPanelTransformCard* create();
    int GetFrameId() const override { return kFrameId; }
    ~CPanelTransformCard() override;

    bool Initialize(plat::scene::Node* parent, unsigned long value) override;
    bool OnControlEventHandler(CEvent* event) override;

    // Shows the card in the mode. A card whose figure does not load keeps the card's pictures.
    void SetData(PropTransform* record, int mode);
    void SetEmptyCard(int mode);
    void SetRealCount(int count);
    int GetRealCount() const { return m_nRealCount; }
    void SetCheckBox(bool on);
    bool GetSelect() const;
    // Display only: no check box, no count, the figure white.
    void SetViewMode();
    PropTransform* GetTransformData() const { return m_pTransformData; }
    int GetTransformId() const;
    int GetCardMode() const { return m_nCardMode; }
    const CCardFigure& GetFigure() const { return m_figure; }

    void OnCheck_Check1(CEvent* event);
    // The answer to the trial question (or none): the transform request goes out unless it was Cancel,
    // and the quick popup closes.
    static void TransformAnswered(CEvent* answer, int transformId);
    void OnUpdate(float dt);

    // The host of a mode's cards; null when none is open.
    static void SetHost(int mode, ITransformCardHost* host);
    static ITransformCardHost* GetHost(int mode);

private:
    CCardFigure m_figure;
    PropTransform* m_pTransformData = nullptr;
    int m_nCardMode = kModeList;
    int m_nRealCount = 0;
};

// The orange refusal toast of the transform screens.
void ShowTransformToast(const char* key);

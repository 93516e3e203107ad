#pragma once
#include <cstdint>
#include <string>

#include "controls/LabelControl.h"

namespace plat::scene {
class Node;
}

// The layout controls that show an amount beside its icon: the player's gold (kind 21), cash (22),
// mileage (28), tier medals (29), sapphires (32) or experience (34), or any price a window writes into
// them. The icon is the record's image in the record's style, the amount a label in the record's font,
// grouped in thousands. Each starts out showing its wallet amount (empty without a player); a window
// that shows an amount of its own sets it. The windows of the floors below read and write the amount
// as the label control it is.
class CGoldControl : public CLabelControl {
    RTTI_DECLARE(CGoldControl)
public:
    static CRTTI* CreateObject();
    static CGoldControl* create();

    void InitWithProp(CPropWndCtrl* record, CBaseControl* parent) override;
    // The wallet's amount of the control's kind; nothing without an active player.
    void Update(float) override;

    void SetGold(uint64_t value) { SetValue(value); }
    // The amount, a point and the two decimals of `fraction` printed with two decimals: the whole part
    // always comes from `value` (1234 with 7.25 shows 1,234.25; 10 with 0.999 shows 10.00).
    void SetGold(uint64_t value, double fraction) { SetValue(value, fraction); }
    void SetValue(uint64_t value);
    void SetValue(uint64_t value, double fraction);
    // A new icon from the picture, in the record's size and style; nothing before InitWithProp.
    void ChangeImage(const std::string& path);

    plat::scene::Node* GetIcon() const { return m_pIcon; }

protected:
    ~CGoldControl() override = default;
    void SetText(const std::string& text);

private:
    plat::scene::Node* m_pIcon = nullptr;
    bool m_bMade = false; // built from its record (its own copy of it)
};

#define GOLD_CONTROL_DECLARE(cls, extra)                                                                               \
    class cls : public CGoldControl {                                                                                  \
        RTTI_DECLARE(cls)                                                                                              \
    public:                                                                                                            \
        static CRTTI* CreateObject();                                                                                  \
        static cls* create();                                                                                          \
        void Update(float) override;                                                                                   \
        extra protected : ~cls() override = default;                                                                   \
    };

GOLD_CONTROL_DECLARE(
    CCashControl, void SetCash(uint64_t value) { SetValue(value); }
    /* The gold amount instead (the auction's gold prices). */
    void UpdateGold(float dt) { CGoldControl::Update(dt); })
GOLD_CONTROL_DECLARE(CSoulControl, )
GOLD_CONTROL_DECLARE(CBadgeControl, )
GOLD_CONTROL_DECLARE(CSapphireControl, )
GOLD_CONTROL_DECLARE(CExpControl, )

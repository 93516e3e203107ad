#pragma once
#include <cstdint>

#include "ui/controls/LabelControl.h"

// The value displays windows lay out by record: an amount in the record's font, grouped in thousands.
// Each starts at 0; its window sets the amount. The cash and gold displays read the wallet on Update (a
// window that shows another amount in a gold display never asks it to); soul, badge, sapphire and
// experience take their amounts from the player's messages, which set them.
class CValueControl : public CLabelControl {
public:
    void InitWithProp(CPropWndCtrl* record, CBaseControl* parent) override;
    void SetValue(int64_t value);
    int64_t GetValue() const { return m_nValue; }

protected:
    ~CValueControl() override = default;

private:
    int64_t m_nValue = 0;
};

#define VALUE_CONTROL_DECLARE(cls)                                                                           \
    class cls : public CValueControl {                                                                       \
        RTTI_DECLARE(cls)                                                                                    \
    public:                                                                                                  \
        static CRTTI* CreateObject();                                                                        \
        static cls* create();                                                                                \
        VALUE_CONTROL_EXTRA_##cls                                                                            \
    protected:                                                                                               \
        ~cls() override = default;                                                                           \
    };

#define VALUE_CONTROL_EXTRA_CGoldControl                                                                     \
    void SetGold(int64_t gold) { SetValue(gold); }                                                           \
    /* The amount, a point and the fraction's first two decimals. */                                         \
    void SetGold(int64_t gold, double fraction);                                                             \
    /* The wallet's gold (a window's balance display asks for it). */                                       \
    void Update(float) override;
#define VALUE_CONTROL_EXTRA_CCashControl                                                                     \
    void SetCash(int64_t cash) { SetValue(cash); }                                                           \
    /* The wallet's cash balance. */                                                                         \
    void Update(float) override;
#define VALUE_CONTROL_EXTRA_CSoulControl
#define VALUE_CONTROL_EXTRA_CBadgeControl
#define VALUE_CONTROL_EXTRA_CSapphireControl
#define VALUE_CONTROL_EXTRA_CExpControl

VALUE_CONTROL_DECLARE(CGoldControl)
VALUE_CONTROL_DECLARE(CCashControl)
VALUE_CONTROL_DECLARE(CSoulControl)
VALUE_CONTROL_DECLARE(CBadgeControl)
VALUE_CONTROL_DECLARE(CSapphireControl)
VALUE_CONTROL_DECLARE(CExpControl)

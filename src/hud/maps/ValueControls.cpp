/*
 * Shows amounts as labels grouped in thousands. SetValue changes the stored number and the text
 * together; the gold and cash controls compare that number with the wallet on Update and call
 * SetValue when it differs. The macro gives each control its type information and creation
 * functions, and a static object registers the makers by layout kind when the program loads.
 */
#include "hud/maps/ValueControls.h"

#include <cmath>
#include <new>

#include "core/StringUtil.h"
#include "platform/scene/create.h"
#include "ui/LayoutControls.h"
#include "world/Wallet.h"

void CValueControl::InitWithProp(CPropWndCtrl* record, CBaseControl* parent) {
    CLabelControl::InitWithProp(record, parent);
    SetValue(0);
}

void CValueControl::SetValue(int64_t value) {
    m_nValue = value;
    // Amounts must be zero or more: the cast would turn -1 into 18446744073709551615.
    SetString(NumberToComma(static_cast<unsigned long long>(value)));
}

#define VALUE_CONTROL_IMPLEMENT(cls)                                                                         \
    RTTI_IMPLEMENT(cls, CBaseControl, &cls::CreateObject, nullptr)                                          \
    CRTTI* cls::CreateObject() {                                                                             \
        return new (std::nothrow) cls;                                                                       \
    }                                                                                                        \
    cls* cls::create() {                                                                                     \
        return plat::scene::createWith<cls>([](cls* control) { return control->init(); });                  \
    }

VALUE_CONTROL_IMPLEMENT(CGoldControl)
VALUE_CONTROL_IMPLEMENT(CCashControl)
VALUE_CONTROL_IMPLEMENT(CSoulControl)
VALUE_CONTROL_IMPLEMENT(CBadgeControl)
VALUE_CONTROL_IMPLEMENT(CSapphireControl)
VALUE_CONTROL_IMPLEMENT(CExpControl)

void CGoldControl::SetGold(int64_t gold, double fraction) {
    SetValue(gold);
    // The decimals are cut, not rounded: 0.567 gives 56. The 1e-9 makes up for binary fractions,
    // since 0.29 * 100 comes out just under 29 and would otherwise show 28.
    const int cents = static_cast<int>(std::floor((fraction - std::floor(fraction)) * 100 + 1e-9));
    // Replaces the text SetValue just wrote, so 1234 with 0.5 shows 1,234.50; GetValue still
    // returns whole gold.
    SetString(NumberToComma(static_cast<unsigned long long>(gold)) + StringFormat(".%02d", cents));
}

void CGoldControl::Update(float) {
    // Without a wallet the last amount stays.
    if (CWallet* wallet = CWallet::GetInstance())
        if (static_cast<int64_t>(wallet->GetGold()) != GetValue()) SetValue(static_cast<int64_t>(wallet->GetGold()));
}

void CCashControl::Update(float) {
    // Formatted again only when the balance moved.
    if (CWallet* wallet = CWallet::GetInstance())
        if (wallet->GetCash() != GetValue()) SetValue(wallet->GetCash());
}

namespace {
// The value controls are the layout's kinds 21, 22, 28, 29, 32 and 34.
const struct CValueControlsRegistrar {
    CValueControlsRegistrar() {
        RegisterLayoutControl(21, &MakeLayoutControlWithProp<CGoldControl>);
        RegisterLayoutControl(22, &MakeLayoutControlWithProp<CCashControl>);
        RegisterLayoutControl(28, &MakeLayoutControlWithProp<CSoulControl>);
        RegisterLayoutControl(29, &MakeLayoutControlWithProp<CBadgeControl>);
        RegisterLayoutControl(32, &MakeLayoutControlWithProp<CSapphireControl>);
        RegisterLayoutControl(34, &MakeLayoutControlWithProp<CExpControl>);
    }
} s_valueControlsRegistrar;
} // namespace

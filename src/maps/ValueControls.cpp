#include "maps/ValueControls.h"

#include <new>

#include "core/PrefixPath.h"
#include "core/ResourcePath.h"
#include "core/StringUtil.h"
#include "platform/scene/create.h"
#include "platform/scene/label.h"
#include "ui/FactoryControl.h"
#include "ui/Label.h"
#include "ui/LayoutControls.h"
#include "world/AttrMover.h"
#include "world/User2D.h"
#include "world/Wallet.h"

using plat::core::Size;
using plat::core::Vec2;

RTTI_IMPLEMENT(CGoldControl, CBaseControl, &CGoldControl::CreateObject, nullptr)

CRTTI* CGoldControl::CreateObject() {
    return new (std::nothrow) CGoldControl;
}

CGoldControl* CGoldControl::create() {
    return plat::scene::createWith<CGoldControl>([](CGoldControl* control) { return control->init(); });
}

void CGoldControl::InitWithProp(CPropWndCtrl* record, CBaseControl* parent) {
    if (!record) return;
    // The label control without its background: the icon is the control's own, below the amount.
    CPropWndCtrl withoutImage = *record;
    withoutImage.m_dwStyle |= WSTYLE_NO_IMAGE;
    CLabelControl::InitWithProp(&withoutImage, parent);
    EditProp().m_dwStyle = record->m_dwStyle;
    const Size size(static_cast<float>(record->m_rect.Width()), static_cast<float>(record->m_rect.Height()));
    setContentSize(size);
    setTag(record->m_nId);
    m_bMade = true;
    ChangeImage(record->m_strImage);
    SetText("");
    Update(0);
}

void CGoldControl::ChangeImage(const std::string& path) {
    if (!m_bMade) return;
    if (m_pIcon) m_pIcon->removeFromParentAndCleanup(true);
    m_pIcon = nullptr;
    if (path.empty()) return;
    const Size size = getContentSize();
    if ((m_pIcon = CFactoryControl::MakeStyleSprite(MakePathWithDir(PrefixPath::gui, path), Vec2(0, 0), size,
                                                    Prop().m_nImageStyle, 0, 1))) {
        m_pIcon->setPosition(0, 0);
        addChild(m_pIcon, -1);
    }
}

void CGoldControl::SetText(const std::string& text) {
    // The label itself: the record's grouping option would cut the grouped text again.
    if (CLabel* label = GetLabel(); label && label->getString() != text) label->setString(text);
}

void CGoldControl::SetValue(uint64_t value) {
    SetText(NumberToComma(value));
}

void CGoldControl::SetValue(uint64_t value, double fraction) {
    // The decimals of the fraction's two-decimal print, after its last point.
    const std::string printed = StringFormat("%0.2f", fraction);
    const size_t point = printed.rfind('.');
    const std::string decimals = point == std::string::npos ? "00" : printed.substr(point + 1);
    SetText(StringFormat("%s.%s", NumberToComma(value).c_str(), decimals.c_str()));
}

namespace {
// The wallet, while there is a player whose amounts it holds; null otherwise.
const CWallet* PlayerWallet() {
    return CUser2D::GetActiveUser() ? CWallet::GetInstance() : nullptr;
}
} // namespace

void CGoldControl::Update(float) {
    if (const CWallet* wallet = PlayerWallet()) SetText(wallet->GetGoldString());
}

#define GOLD_CONTROL_IMPLEMENT(cls, text)                                                                              \
    RTTI_IMPLEMENT(cls, CGoldControl, &cls::CreateObject, nullptr)                                                     \
    CRTTI* cls::CreateObject() {                                                                                       \
        return new (std::nothrow) cls;                                                                                 \
    }                                                                                                                  \
    cls* cls::create() {                                                                                               \
        return plat::scene::createWith<cls>([](cls* control) { return control->init(); });                             \
    }                                                                                                                  \
    void cls::Update(float) {                                                                                          \
        if (const CWallet* wallet = PlayerWallet()) SetText(text);                                                     \
    }

GOLD_CONTROL_IMPLEMENT(CCashControl, wallet->GetCashString())
// The soul control shows the mileage, not the soul amount.
GOLD_CONTROL_IMPLEMENT(CSoulControl, wallet->GetMileageString())
GOLD_CONTROL_IMPLEMENT(CBadgeControl, wallet->GetTierValueString())
GOLD_CONTROL_IMPLEMENT(CSapphireControl, wallet->GetSapphireString())
GOLD_CONTROL_IMPLEMENT(
    CExpControl, (static_cast<void>(wallet),
                  NumberToComma(static_cast<unsigned long long>(CUser2D::GetActiveUser()->GetAttr()->GetExperience()))))

// ---- Installed by the floor list.
void InstallValueControls() {
    // The value controls are the layout's kinds 21, 22, 28, 29, 32 and 34.
    RegisterLayoutControl(21, &MakeLayoutControlWithProp<CGoldControl>);
    RegisterLayoutControl(22, &MakeLayoutControlWithProp<CCashControl>);
    RegisterLayoutControl(28, &MakeLayoutControlWithProp<CSoulControl>);
    RegisterLayoutControl(29, &MakeLayoutControlWithProp<CBadgeControl>);
    RegisterLayoutControl(32, &MakeLayoutControlWithProp<CSapphireControl>);
    RegisterLayoutControl(34, &MakeLayoutControlWithProp<CExpControl>);
    INSTALL_RTTI_CLASS(CGoldControl);
    INSTALL_RTTI_CLASS(CCashControl);
    INSTALL_RTTI_CLASS(CSoulControl);
    INSTALL_RTTI_CLASS(CBadgeControl);
    INSTALL_RTTI_CLASS(CSapphireControl);
    INSTALL_RTTI_CLASS(CExpControl);
}

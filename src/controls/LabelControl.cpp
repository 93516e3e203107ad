/*
 * Builds a text control from a layout record and passes later text, colour and line changes on to
 * the label inside it. InitWithProp sets the two display options and creates the label; SetString
 * and SetNumber then format by those options. The methods check for a missing label, so a control
 * whose font was not found still works as a frame. The link object at the end gives other code
 * access to these controls through plain nodes.
 */
#include "controls/LabelControl.h"

#include "core/LogText.h"
#include "core/PrefixPath.h"
#include "core/ResourcePath.h"
#include "core/StringUtil.h"
#include "platform/scene/create.h"
#include "platform/scene/font_definition.h"
#include "ui/FactoryControl.h"
#include "ui/Label.h"
#include "ui/LabelControls.h"
#include "ui/NodeHelper.h"
#include "ui/UIXmlManager.h"

using plat::core::Size;
using plat::core::Vec2;

CLabelControl* CLabelControl::create() {
    return plat::scene::createWith<CLabelControl>([](CLabelControl* control) { return control->init(); });
}

void CLabelControl::InitWithProp(CPropWndCtrl* record, CBaseControl* parent) {
    if (!record) return;
    CBaseControl::InitWithProp(record, parent);
    const CPropWndCtrl& prop = Prop();
    m_bSeperate1000 = prop.IsWndStyle(WSTYLE_LABEL_OPTION1);
    m_bPercent = prop.IsWndStyle(WSTYLE_LABEL_OPTION2);
    setTag(prop.m_nId);

    const Size size(static_cast<float>(prop.m_rect.Width()), static_cast<float>(prop.m_rect.Height()));
    if (!prop.IsWndStyle(WSTYLE_NO_IMAGE) && !prop.m_strImage.empty()) {
        plat::scene::Node* background = CFactoryControl::MakeStyleSprite(
            MakePathWithDir(PrefixPath::gui, prop.m_strImage), Vec2(0, 0), size, prop.m_nImageStyle, 0, 1);
        if (background) addChild(background);
    }

    plat::scene::FontDefinition font;
    if (!FillFontDifinition(&prop, font)) {
        CLogText::LogMobile(plat::core::kWarn, "label control %d: the language has no font %d", prop.m_nId,
                            prop.m_nFont);
        // The frame, tag and background are already in place here; only the label stays null.
        return;
    }
    // This text goes to the label directly, not through SetString, so the options do not touch it:
    // a record text of "1500" shows without comma or percent sign until a setter is called.
    const std::string text = CUIXmlManager::GetInstance()->GetLangText(prop.m_strText);
    m_pLabel =
        CFactoryControl::MakeLabel(text, Vec2(0, 0), font.fontName, static_cast<float>(font.fontSize), font.dimensions,
                                   static_cast<int>(font.alignment), static_cast<int>(font.vertAlignment), true, true);
    if (!m_pLabel) return;
    m_pLabel->setAnchorPoint(Vec2(0, 0));
    // ConvertMarginWithProp works from the label's present position, so the label has to start at
    // the corner.
    m_pLabel->setPosition(Vec2(0, 0));
    SetFontStyles(m_pLabel, &prop);
    if (prop.m_fLineSpacing != 1.0f) m_pLabel->SetLeading(prop.m_fLineSpacing);
    m_pLabel->SetColor(prop.m_clrText);
    m_pLabel->setPosition(ConvertMarginWithProp(m_pLabel, &prop));
    addChild(m_pLabel);
    // Virtual, so a derived control gets its first update here, once the label exists; the early
    // returns above skip it.
    Update(0);
}

void CLabelControl::SetString(const std::string& text) {
    if (!m_pLabel) return;
    if (!m_bSeperate1000 && !m_bPercent) {
        m_pLabel->setString(text);
        return;
    }
    std::string shown = m_bSeperate1000 ? StringToComma(text.c_str()) : text;
    // Added after the grouping, so that the sign is not counted as a character: "1234567" with
    // both options becomes "1,234,567%".
    if (m_bPercent) shown += "%";
    m_pLabel->setString(shown);
}

void CLabelControl::SetNumber(int number) {
    if (!m_pLabel) return;
    if (!m_bSeperate1000 && !m_bPercent) {
        // Without options the plain number goes to the label; with both on, 1500 is shown as
        // "1,500%".
        m_pLabel->SetNumber(number);
        return;
    }
    std::string shown = m_bSeperate1000
                            ? NumToCommaString(static_cast<unsigned long long>(static_cast<long long>(number)))
                            : std::to_string(number);
    if (m_bPercent) shown += "%";
    m_pLabel->setString(shown);
}

std::string CLabelControl::GetString() const {
    // Gives the text as shown, with commas and percent sign included, so feeding it back into
    // SetString would format it a second time.
    return m_pLabel ? m_pLabel->getString() : std::string();
}

void CLabelControl::SetColor(const plat::core::Color3B& color) {
    if (m_pLabel) m_pLabel->SetColor(color);
}

plat::core::Color3B CLabelControl::GetColor() const {
    return m_pLabel ? m_pLabel->getColor() : getColor();
}

void CLabelControl::SetAlign(plat::scene::TextHAlignment hAlign, plat::scene::TextVAlignment vAlign) {
    if (m_pLabel) m_pLabel->setAlignment(hAlign, vAlign);
}

float CLabelControl::GetLineHeight() {
    return m_pLabel ? m_pLabel->GetLineHeight() : 0;
}

void CLabelControl::SetLineHeight(float height) {
    if (m_pLabel) m_pLabel->SetLineHeight(height);
}

float CLabelControl::GetLeading() const {
    return m_pLabel ? m_pLabel->GetLeading() : 1.0f;
}

void CLabelControl::SetLeading(float factor) {
    if (m_pLabel) m_pLabel->SetLeading(factor);
}

void CLabelControl::SetLabelRect(CBaseControl* parent, const Vec2& position, const Size& size) {
    // A reference into the control's own record: the margin and placement calls below read the
    // same record, so the rectangle has to be written before them.
    CTRect<tagRECTI, int>& rect = EditProp().m_rect;
    rect.left = static_cast<int>(position.x);
    rect.top = static_cast<int>(position.y);
    // The sum is truncated, not the width: x 10.6 and width 20.6 give left 10 and right 31, hence
    // a width of 21.
    rect.right = static_cast<int>(position.x + size.width);
    rect.bottom = static_cast<int>(position.y + size.height);
    if (m_pLabel) {
        m_pLabel->setDimensions(0, 0);
        // From the control's corner, so that moving the control twice does not add the margins twice.
        m_pLabel->setPosition(Vec2(0, 0));
        m_pLabel->setPosition(ConvertMarginWithProp(m_pLabel, &Prop()));
    }
    SetPropPosition(&Prop(), parent);
    // Done with or without a label, so the frame is resized even when no text can be shown.
    setContentSize(Size(static_cast<float>(rect.Width()), static_cast<float>(rect.Height())));
}

namespace {

// The message box below shows its text in a label control through this.
struct CLabelControlsLink final : ILabelControls {
    // The result tells only whether the node is a label control. True can also come back when the
    // control has no label and the text was dropped; a null node gives false.
    bool SetString(plat::scene::Node* node, const std::string& text) override {
        auto* label = dynamic_cast<CLabelControl*>(node);
        if (label) label->SetString(text);
        return label != nullptr;
    }
    bool GetString(plat::scene::Node* node, std::string& text) override {
        auto* label = dynamic_cast<CLabelControl*>(node);
        // On false the caller's string is left as it was.
        if (label) text = label->GetString();
        return label != nullptr;
    }
    bool SetAlign(plat::scene::Node* node, plat::scene::TextHAlignment hAlign,
                  plat::scene::TextVAlignment vAlign) override {
        auto* label = dynamic_cast<CLabelControl*>(node);
        if (label) label->SetAlign(hAlign, vAlign);
        return label != nullptr;
    }
};

} // namespace

// ---- Installed by the floor list.
void InstallLabelControl() {
    {
        // Static, since SetLabelControls receives its address and the link must outlive this call.
        static CLabelControlsLink link;
        SetLabelControls(&link);
    }
}

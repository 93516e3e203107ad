/*
 * Builds a scrolling text area from a layout record and keeps its content layer fitted to the
 * text. InitWithProp makes the background, then the scroll control, then the label on the scroll
 * control's layer, and ends in SetString. SetString is the path that refits: it sets the text,
 * sizes the layer from the label, places the label and refreshes the scroll control. The other
 * methods check for the label or the scroll control first, so a box that was only partly built
 * ignores them.
 */
#include "controls/TextBox.h"

#include <new>

#include "controls/ScrollControl.h"
#include "core/LogText.h"
#include "core/PrefixPath.h"
#include "core/ResourcePath.h"
#include "core/StringUtil.h"
#include "platform/scene/create.h"
#include "platform/scene/font_definition.h"
#include "platform/scene/layer.h"
#include "ui/FactoryControl.h"
#include "ui/Label.h"
#include "ui/NodeHelper.h"
#include "ui/PropWnd.h"
#include "ui/ScrollViewEx.h"
#include "ui/UIXmlManager.h"

using plat::core::Size;
using plat::core::Vec2;
using plat::scene::TextHAlignment;
using plat::scene::TextVAlignment;

RTTI_IMPLEMENT(CTextBox, CBaseControl, &CTextBox::CreateObject, nullptr)

CRTTI* CTextBox::CreateObject() {
    return new (std::nothrow) CTextBox;
}

CTextBox* CTextBox::create() {
    return plat::scene::createWith<CTextBox>([](CTextBox* box) { return box->init(); });
}

void CTextBox::InitWithProp(CPropWndCtrl* record, CBaseControl* parent) {
    CBaseControl::InitWithProp(record, parent);
    // A box that already has its scroll control keeps it: a second call goes no further than the
    // base initialisation.
    if (!record || m_pScroll) return;
    const Size box(static_cast<float>(record->m_rect.Width()), static_cast<float>(record->m_rect.Height()));
    if (!record->IsWndStyle(WSTYLE_NO_IMAGE) && !record->m_strImage.empty()) {
        plat::scene::Node* back = CFactoryControl::MakeStyleSprite(MakePathWithDir(PrefixPath::gui, record->m_strImage),
                                                                   Vec2(0, 0), box, record->m_nImageStyle, 0, 1);
        if (back) {
            addChild(back);
            back->setPosition(Vec2(0, 0));
        }
    }
    m_pScroll = CFactoryControl::MakeScrollControl(Vec2(0, 0), box, box, CScrollControl::kDirectionVertical, true,
                                                   false, plat::core::Color4B(0, 0, 0, 0));
    if (!m_pScroll) return;
    addChild(m_pScroll);
    setTag(record->m_nId);

    plat::scene::FontDefinition font;
    // Without a font the box keeps its background and empty scroll control but has no label, so
    // later SetString calls do nothing.
    if (!FillFontDifinition(record, font)) {
        CLogText::LogMobile(plat::core::kWarn, "text box %d: font %d missing", record->m_nId, record->m_nFont);
        return;
    }
    // Wrapped at the box's width, growing downwards.
    m_pLabel = CFactoryControl::MakeLabel(" ", Vec2(0, 0), font.fontName, static_cast<float>(font.fontSize),
                                          Size(font.dimensions.width, 0), static_cast<int>(font.alignment),
                                          static_cast<int>(TextVAlignment::CENTER), true, true);
    if (!m_pLabel) return;
    SetFontStyles(m_pLabel, record);
    // Of this margin position only x lasts: SetString below ends in PlaceLabel, which sets y again
    // from the vertical alignment.
    m_pLabel->setPosition(ConvertMarginWithProp(m_pLabel, record));
    // Set before the text, because SetString measures the label's height to size the layer.
    if (record->m_fLineSpacing != 1.0f) m_pLabel->SetLeading(record->m_fLineSpacing);
    m_pScroll->GetLayer()->addChild(m_pLabel);
    SetString(CUIXmlManager::GetInstance()->GetLangText(record->m_strText));
}

// Changes y only. With a layer 200 high and a label 60 high, top gives 140, centre 70 and bottom
// 0.
void CTextBox::PlaceLabel() {
    if (!m_pLabel || !m_pScroll) return;
    const float layer = m_pScroll->GetLayerSize().height;
    const float label = m_pLabel->getContentSize().height;
    switch (m_pLabel->getVerticalAlignment()) {
    case TextVAlignment::TOP: m_pLabel->setPositionY(layer - label); break;
    case TextVAlignment::CENTER: m_pLabel->setPositionY((layer - label) * 0.5f); break;
    case TextVAlignment::BOTTOM: m_pLabel->setPositionY(0); break;
    }
}

void CTextBox::SetString(const std::string& text) {
    if (!m_pLabel || !m_pScroll) return;
    m_pLabel->setString(m_bSeperate1000 ? StringToComma(text.c_str()) : text);
    // Needs the new text in the label already, since its height is measured here. The width is
    // kept, and the layer size is read again afterwards because the scroll control may settle on
    // another height than the one asked for.
    m_pScroll->SetLayerSize(Size(m_pScroll->GetLayerSize().width, m_pLabel->getContentSize().height));
    PlaceLabel();
    m_pScroll->Refresh(m_pScroll->GetLayerSize(), m_pScroll->GetViewSize());
}

void CTextBox::SetNumber(int n) {
    SetString(std::to_string(n));
}

// Read from the label, which was given the text after any separators went in, not from the
// caller's original.
std::string CTextBox::GetString() const {
    return m_pLabel ? m_pLabel->getString() : std::string();
}

// No placing is needed here: PlaceLabel deals with the vertical position alone.
void CTextBox::SetHAlign(TextHAlignment hAlign) {
    if (m_pLabel) m_pLabel->setHorizontalAlignment(hAlign);
}

void CTextBox::SetVAlign(TextVAlignment vAlign) {
    if (!m_pLabel) return;
    m_pLabel->setVerticalAlignment(vAlign);
    PlaceLabel();
}

void CTextBox::SetAlign(TextHAlignment hAlign, TextVAlignment vAlign) {
    if (!m_pLabel) return;
    m_pLabel->setAlignment(hAlign, vAlign);
    PlaceLabel();
}

float CTextBox::GetLineHeight() const {
    return m_pLabel ? m_pLabel->GetLineHeight() : 0;
}

// Neither this nor SetLeading resizes the layer or moves the label; a SetString afterwards fits
// the content to the new height.
void CTextBox::SetLineHeight(float height) {
    if (m_pLabel) m_pLabel->SetLineHeight(height);
}

float CTextBox::GetLeading() const {
    // Without a label this is 1, the same factor that InitWithProp treats as needing no change.
    return m_pLabel ? m_pLabel->GetLeading() : 1.0f;
}

void CTextBox::SetLeading(float factor) {
    if (m_pLabel) m_pLabel->SetLeading(factor);
}

void CTextBox::SetTouchEnabled(bool enabled) {
    if (m_pScroll && m_pScroll->GetScrollView()) m_pScroll->GetScrollView()->setTouchEnabled(enabled);
}

// ---- Installed by the floor list.
void InstallTextBox() {
    INSTALL_RTTI_CLASS(CTextBox);
}

/*
 * Turns a layout record into a control with an optional background and one label. InitWithProp
 * builds both as children and sets m_pLabel only once the label exists. The text and alignment
 * methods test that pointer, so they can be called on a control whose label was never made.
 */
#include "ui/controls/LabelControl.h"

#include "edition/PrefixPath.h"
#include "platform/scene/create.h"
#include "platform/scene/font_definition.h"
#include "resource/ResourcePath.h"
#include "ui/FactoryControl.h"
#include "ui/NodeHelper.h"
#include "ui/UIXmlManager.h"
#include "ui/controls/Label.h"

using plat::core::Size;
using plat::core::Vec2;

CLabelControl* CLabelControl::create() {
    return plat::scene::createWith<CLabelControl>([](CLabelControl* label) { return label->init(); });
}

void CLabelControl::InitWithProp(CPropWndCtrl* record, CBaseControl* parent) {
    // A null record leaves the control untouched. A later failure, in the font or the label,
    // returns with the base setup and any background already in place.
    if (!record) return;
    CBaseControl::InitWithProp(record, parent);
    setTag(record->m_nId);
    const Size size(static_cast<float>(record->m_rect.Width()), static_cast<float>(record->m_rect.Height()));
    if (!record->IsWndStyle(WSTYLE_NO_IMAGE) && !record->m_strImage.empty())
        if (plat::scene::Node* background = CFactoryControl::MakeStyleSprite(
                MakePathWithDir(PrefixPath::gui, record->m_strImage), Vec2(0, 0), size, record->m_nImageStyle, 0, 1)) {
            background->setPosition(0, 0);
            addChild(background);
        }
    plat::scene::FontDefinition font;
    if (!FillFontDifinition(record, font)) return;
    // The record's text goes through the language lookup; its result is what the label shows.
    const std::string text = CUIXmlManager::GetInstance()->GetLangText(record->m_strText);
    CLabel* label = CFactoryControl::MakeLabel(text, Vec2(0, 0), font.fontName, static_cast<float>(font.fontSize),
                                               font.dimensions, static_cast<int>(font.alignment),
                                               static_cast<int>(font.vertAlignment), true, true);
    if (!label) return;
    label->setAnchorPoint(Vec2(0, 0));
    label->setPosition(0, 0);
    SetFontStyles(label->GetLabel(), record);
    label->SetColor(record->m_clrText);
    // Takes the label itself, so it runs after the anchor, styles and colour are set; its result
    // replaces the (0, 0) above.
    label->setPosition(ConvertMarginWithProp(label, record));
    addChild(label);
    m_pLabel = label;
    // Update is virtual: an override gets its first call here, when m_pLabel can already be used.
    Update(0);
}

void CLabelControl::SetString(const std::string& text) {
    if (m_pLabel) m_pLabel->setString(text);
}

std::string CLabelControl::GetString() const {
    // An empty answer means either an empty text or no label.
    return m_pLabel ? m_pLabel->getString() : std::string();
}

void CLabelControl::SetAlign(int hAlign, int vAlign) {
    if (!m_pLabel) return;
    // Values other than 1 and 2 fall back to left, and to top in the vertical mapping: SetAlign(1,
    // 2) gives centre and bottom, SetAlign(7, -1) left and top.
    auto h = [](int v) {
        return v == 1 ? plat::scene::TextHAlignment::CENTER
                      : v == 2 ? plat::scene::TextHAlignment::RIGHT : plat::scene::TextHAlignment::LEFT;
    };
    auto v = [](int a) {
        return a == 1 ? plat::scene::TextVAlignment::CENTER
                      : a == 2 ? plat::scene::TextVAlignment::BOTTOM : plat::scene::TextVAlignment::TOP;
    };
    m_pLabel->setHorizontalAlignment(h(hAlign));
    m_pLabel->setVerticalAlignment(v(vAlign));
}

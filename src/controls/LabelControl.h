#pragma once
#include <string>

#include "platform/scene/label.h"
#include "ui/BaseControl.h"

class CLabel;

// The label of the window layouts (control kind 4): a control holding one marked-up label, with two
// display options from the record's style bits: thousands separators (0x4) and a percent sign (0x8).
// Windows set its texts, numbers and colours by control id. Before InitWithProp has made the label (or
// when the record's font is missing from the language) the text, colour and line operations do nothing.
class CLabelControl : public CBaseControl {
public:
    // A label control with its node initialised, autoreleased; null when it cannot be made.
    static CLabelControl* create();

    // Builds the control from its layout record: the frame (CBaseControl), the options, the background
    // image unless style 0x40000 is set, and the label in the record's font, alignments, box, styles,
    // line spacing and colour, at the record's margins.
    void InitWithProp(CPropWndCtrl* record, CBaseControl* parent) override;
    // Does nothing; kept for the windows that update their controls.
    virtual void Update(float dt) { (void)dt; }

    // With an option on, the text is cut into groups of three characters from the right (any
    // characters) and/or followed by "%".
    void SetString(const std::string& text);
    void SetString(const char* text) { SetString(std::string(text ? text : "")); }
    // Without options the label skips an unchanged number; with them the text is shown each time.
    void SetNumber(int number);
    std::string GetString() const;
    void SetSeperate1000(bool on) { m_bSeperate1000 = on; }

    void SetColor(const plat::core::Color3B& color);
    void setColor(const plat::core::Color3B& color) override { SetColor(color); }
    plat::core::Color3B GetColor() const;
    void SetAlign(plat::scene::TextHAlignment hAlign, plat::scene::TextVAlignment vAlign);
    float GetLineHeight();
    void SetLineHeight(float height);
    float GetLeading() const;
    void SetLeading(float factor);
    CLabel* GetLabel() const { return m_pLabel; }

    // Moves and resizes the control to the rectangle (position and size truncated to whole points): the
    // label no longer wraps and sits at the record's margins, the control at its place in the parent.
    void SetLabelRect(CBaseControl* parent, const plat::core::Vec2& position, const plat::core::Size& size);

protected:
    ~CLabelControl() override = default;

private:
    CLabel* m_pLabel = nullptr; // a child of the control
    bool m_bSeperate1000 = false;
    bool m_bPercent = false;
};

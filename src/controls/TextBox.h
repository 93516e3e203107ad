#pragma once
#include <string>

#include "platform/scene/label.h"
#include "ui/BaseControl.h"

class CLabel;
class CPropWndCtrl;
class CScrollControl;

// The multi-line text of the window layouts (kind 20): a marked-up label wrapped at the box's width on
// the content layer of a vertical scroll control (with a scroll bar) that fills the box, so that a text
// taller than the box scrolls by touch. A text shorter than the box stands by the label's vertical
// alignment (centre unless set), the content then being as high as the box.
class CTextBox : public CBaseControl {
    RTTI_DECLARE(CTextBox)
public:
    static CRTTI* CreateObject();
    // Null on failure.
    static CTextBox* create();

    // The box from its layout record: background image, scroll control, the label in the record's
    // font, styles, margins and line spacing, and the record's text.
    void InitWithProp(CPropWndCtrl* record, CBaseControl* parent) override;
    virtual void Update(float dt) { (void)dt; }

    // Shows the text (with thousands separators when asked), fits the content to it and places the
    // label by its vertical alignment; the same text again still re-fits and re-places.
    void SetString(const std::string& text);
    void SetNumber(int n);
    std::string GetString() const;
    void SetHAlign(plat::scene::TextHAlignment hAlign);
    // Place the label for the alignment in the content as it is (no resize, no refresh).
    void SetVAlign(plat::scene::TextVAlignment vAlign);
    void SetAlign(plat::scene::TextHAlignment hAlign, plat::scene::TextVAlignment vAlign);
    // From the next SetString.
    void SetSeperate1000(bool on) { m_bSeperate1000 = on; }
    float GetLineHeight() const;
    void SetLineHeight(float height);
    float GetLeading() const;
    void SetLeading(float factor);
    CLabel* GetLabel() const { return m_pLabel; }
    CScrollControl* GetScroll() const { return m_pScroll; }
    // Whether the box scrolls by touch (windows turn it off for static boxes).
    void SetTouchEnabled(bool enabled);

protected:
    ~CTextBox() override = default;

private:
    void PlaceLabel();

    CScrollControl* m_pScroll = nullptr; // a child of the box
    CLabel* m_pLabel = nullptr;          // on the scroll control's content layer
    bool m_bSeperate1000 = false;
};

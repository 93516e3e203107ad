#pragma once
#include <string>

#include "ui/BaseControl.h"

class CLabel;

// The label of the window layouts (control kind 4): a control that owns one label in the record's font,
// colour and text. So far its text is set as given; its number display and thousands and percent
// options come with the label control itself.
class CLabelControl : public CBaseControl {
public:
    static CLabelControl* create();

    using CBaseControl::InitWithProp;
    void InitWithProp(CPropWndCtrl* record, CBaseControl* parent) override;
    virtual void Update(float) {}

    void SetString(const std::string& text);
    std::string GetString() const;
    // The label's horizontal and vertical alignment (0 left / top, 1 centre, 2 right / bottom).
    void SetAlign(int hAlign, int vAlign);
    CLabel* GetLabel() const { return m_pLabel; }

protected:
    ~CLabelControl() override = default;

private:
    CLabel* m_pLabel = nullptr; // a child
};

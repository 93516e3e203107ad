/*
 * Implements the widget factory's interface for tabs, scroll controls, list panels and typing
 * labels, so that code holding only IFactoryControls can make and drive them without their
 * concrete classes. One static object is handed to the factory at install time and keeps no state
 * of its own.
 */
#include "controls/LabelTypingEffect.h"
#include "controls/ListControl.h"
#include "controls/ScrollControl.h"
#include "controls/TabControl.h"
#include "platform/scene/menu_item.h"
#include "ui/FactoryNodes.h"
#include "ui/Label.h"
#include "ui/PropWnd.h"

using plat::core::Size;
using plat::core::Vec2;

namespace {

// The widget factory's makers of the controls of this floor.
struct CFactoryControlsMakers final : IFactoryControls {
    // Pass a null head for the first tab of a group, then pass that tab as the head for the
    // others.
    CTabControl* MakeTabControl(CBaseControl* parent, CTabControl* head, const std::string& caption,
                                const std::string& image, const Vec2& position, int id, const Size& size,
                                int font) override {
        CTabControl* tab = CTabControl::create();
        if (!tab) return nullptr;
        // The record's rectangle starts at 0,0 and holds whole units, so a width of 99.6 becomes
        // 99; the real place is set on the node after InitWithProp.
        CPropWndCtrl record(0, 0, static_cast<int>(size.width), static_cast<int>(size.height), id,
                            caption.empty() ? " " : caption, image, 0);
        record.m_nFont = font;
        record.m_nAlignH = 1;
        record.m_dwStyle |= 0x2000000;
        // A head forwards the group's touches to its parent, a member to its head.
        tab->InitWithProp(&record, head ? static_cast<CBaseControl*>(head) : parent, nullptr);
        tab->setPosition(position);
        tab->setAnchorPoint(Vec2(0, 0));
        if (head) {
            tab->SetGroupLeader(false);
            head->PushRadioGroup(tab);
        } else {
            tab->SetGroupLeader(true);
            // The leader joins its own group, so the group holds every tab made for it, the first
            // included.
            tab->PushRadioGroup(tab);
        }
        return tab;
    }

    void BindPanel(plat::scene::MenuItemImage* item, CListControl* list) override {
        // Both callbacks keep the bare list pointer, so the list must live as long as the item can
        // be touched.
        item->setCallback([list](plat::core::Ref* sender) { list->OnPanelControl(sender); });
        item->setTouchBeganCallback([list](plat::core::Ref* sender) { list->OnCommandBegin(sender); });
    }

    CScrollControl* MakeScrollControl(const Vec2& position, const Size& content, const Size& view, int direction,
                                      bool bar, bool arrows, const plat::core::Color4B& colour) override {
        CScrollControl* control = CScrollControl::create();
        if (!control) return nullptr;
        control->CreateScroll(position, content, view, direction, Vec2(0, 0), colour);
        if (bar) control->CreateBar();
        if (arrows) control->CreateArrow();
        return control;
    }

    // Inside this method the plain name means the method itself, hence the leading :: to reach the
    // class. The label's present text is what gets typed out.
    void LabelTypingEffect(CLabel* label, float interval) override {
        ::LabelTypingEffect::typeMessage(label, label->getString(), interval);
    }

    void CheckTab(CTabControl* tab, int id) override { tab->CheckBtnState(id); }
};

} // namespace

// ---- Installed by the floor list.
void InstallFactoryControls() {
    {
        // Static because the factory is given its address, which must stay valid after this
        // function returns.
        static CFactoryControlsMakers makers;
        SetFactoryControls(&makers);
    }
}

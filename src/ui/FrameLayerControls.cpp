// The window's controls, built from its record's control records.
#include "core/LogText.h"
#include "edition/PrefixPath.h"
#include "platform/scene/sprite.h"
#include "resource/ResourcePath.h"
#include "ui/ButtonControl.h"
#include "ui/CheckControl.h"
#include "ui/ComboControl.h"
#include "ui/EditControl.h"
#include "ui/FactoryControl.h"
#include "ui/FrameLayer.h"
#include "ui/HelpControl.h"
#include "ui/controls/LabelControl.h"

using plat::core::Size;
using plat::core::Vec2;

void CFrameLayer::MakeControl(CPropWndFrame* record, CScrollControl* scroll) {
    if (!record) return;
    int waiting = 0;
    for (CPropWndCtrl* control : record->m_arrCtrl) {
        if (!control) continue;
        // The file's y axis points down, the engine's up.
        const Vec2 position(static_cast<float>(control->m_rect.left),
                            getContentSize().height - static_cast<float>(control->m_rect.top) -
                                static_cast<float>(control->m_rect.Height()));
        const Size size(static_cast<float>(control->m_rect.Width()), static_cast<float>(control->m_rect.Height()));
        switch (control->m_nKind) {
        case 7:
            if (CButtonControl* button = CButtonControl::create()) {
                button->InitWithProp(control, this, scroll);
                addChild(button);
                button->SetTouchEffectBegin(control->m_nEffectType, control->m_strEffect);
            }
            break;
        case 36:
            if (CHelpControl* help = CHelpControl::create()) {
                help->InitWithProp(control, this, scroll);
                addChild(help);
            }
            break;
        case 8:
        case 35:
            // Kind 35 never takes its touches through the scroll view's menu.
            if (CCheckControl* check = CCheckControl::create()) {
                check->InitWithProp(control, this, control->m_nKind == 8 ? scroll : nullptr);
                addChild(check);
            }
            break;
        case 14:
            if (CComboControl* combo = CComboControl::create()) {
                combo->InitWithProp(control, this);
                addChild(combo);
            }
            break;
        case 16:
            if (CEditControl* edit = CEditControl::create()) {
                edit->InitWithProp(control, this);
                addChild(edit);
            }
            break;
        case 4:
            if (CLabelControl* label = CLabelControl::create()) {
                label->InitWithProp(control, this);
                addChild(label);
            }
            break;
        case 2:
        case 3:
        case 5: {
            plat::scene::Node* image =
                control->IsWndStyle(WSTYLE_NO_IMAGE)
                    ? plat::scene::Sprite::create()
                    : CFactoryControl::MakeStyleSprite(MakePathWithDir(PrefixPath::gui, control->m_strImage), Vec2(0, 0),
                                                       size, control->m_nImageStyle, 0, 1);
            if (image) {
                image->setTag(control->m_nId);
                image->setPosition(position);
                addChild(image);
            }
            break;
        }
        default:
            // Lists, scroll controls, gauges and the game's value and item controls come with their
            // controls.
            ++waiting;
            break;
        }
    }
    if (waiting > 0)
        CLogText::LogMobile(4, "window %d: %d controls of kinds still to come are not built", record->m_nId,
                            waiting);
}

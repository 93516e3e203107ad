// The window's controls, built from its record's control records.
#include "core/LogText.h"
#include "core/PrefixPath.h"
#include "core/ResourcePath.h"
#include "platform/scene/menu_item.h"
#include "platform/scene/particle_system.h"
#include "platform/scene/render_texture.h"
#include "platform/scene/sprite.h"
#include "shell/FRKParticleNode3D.h"
#include "ui/ButtonControl.h"
#include "ui/CheckControl.h"
#include "ui/ComboControl.h"
#include "ui/EditControl.h"
#include "ui/FactoryControl.h"
#include "ui/FactoryNodes.h"
#include "ui/FrameLayer.h"
#include "ui/HelpControl.h"
#include "ui/LayoutControls.h"
#include "ui/MenuEx.h"
#include "ui/PopupId.h"
#include "ui/StudioNode.h"
#include "ui/TooltipWindows.h"
#include "ui/UIXmlManager.h"

using plat::core::Size;
using plat::core::Vec2;
using plat::scene::Node;

namespace {

// Records of this kind have no control of their own: the effect node is the control, so
// MakeControl must not hang a second effect on it.
constexpr int kEffectOnlyKind = 31;
constexpr int kRowCheckKind = 35;

// The tooltip a control record asks for: its kind's default, or its own.
std::string TooltipOf(const CPropWndCtrl* record) {
    // A null record yields the empty text that callers read as "no tooltip", so OnToolTip can pass
    // on a failed lookup unchecked.
    if (!record) return "";
    return record->m_bDefaultToolTip ? CUIXmlManager::GetInstance()->GetDefaultTooltip(record->m_nKind)
                                     : record->m_strToolTip.str();
}

// Returns the lowercased tail from the last dot, dot included: "Spark.PLIST" gives ".plist". A
// name without a dot gives an empty string, which matches no particle type.
std::string ExtensionOf(const std::string& file) {
    const size_t dot = file.find_last_of('.');
    if (dot == std::string::npos) return "";
    std::string ext = file.substr(dot);
    // The cast to unsigned char is required, since tolower is undefined for negative char values.
    for (char& c : ext) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return ext;
}

// The record's effect node at the control's place in the window (kinds: 0 sprite pack, stopped unless
// it plays; 1 studio node; 2 3D object; 3 particles by extension). Null when none can be made.
Node* MakeEffect(const CPropWndCtrl* record, const Vec2& position) {
    const std::string path = MakePathWithDir(PrefixPath::gui, record->m_strEffect);
    Node* effect = nullptr;
    switch (record->m_nEffectType) {
    case 0: effect = GetFactorySprites().MakeAniSpritePackNode(path, true, record->m_bEffectPlay); break;
    case 1:
        // A failed create leaves effect null, so it ends in the shared log line below like any
        // other failure.
        if (CStudioNode* studio = CStudioNode::Create(path)) {
            if (record->m_bEffectPlay) studio->Play(record->m_bEffectLoop, 0);
            effect = studio;
        }
        break;
    case 2: effect = CFactoryControl::Make3dObject(path, Vec2(0, 0)); break;
    case 3: {
        // Only the horizontal scale reaches the particle makers. Another extension makes nothing.
        const std::string ext = ExtensionOf(record->m_strEffect);
        if (ext == ".psb")
            effect = CFactoryControl::MakeForkParticle(path, record->m_vEffectScale.x);
        else if (ext == ".plist")
            effect = CFactoryControl::MakeParticle(path, Vec2(0, 0), record->m_vEffectScale.x);
        break;
    }
    default: break;
    }
    if (!effect) {
        CLogText::LogMobile(plat::core::kInfo, "control %d: no effect from %s (kind %d)", record->m_nId,
                            record->m_strEffect.str().c_str(), record->m_nEffectType);
        return nullptr;
    }
    // The anchor is a fraction of the record's rectangle, measured from its lower left corner: a
    // 200 by 40 control with anchor (0.5, 0.5) shifts the effect by (100, 20).
    effect->setPosition(position + Vec2(static_cast<float>(record->m_rect.Width()) * record->m_vEffectAnchor.x,
                                        static_cast<float>(record->m_rect.Height()) * record->m_vEffectAnchor.y));
    effect->setTag(record->m_nId);
    // Particles already got their scale from their maker; setting it here too would apply it
    // twice.
    if (record->m_nEffectType != 3) {
        effect->setScaleX(record->m_vEffectScale.x);
        effect->setScaleY(record->m_vEffectScale.y);
    }
    effect->setOpacity(record->m_nEffectOpacity);
    return effect;
}

// A control of the class made from its record under the window and added to it; null when it cannot
// be made.
template <class T> Node* BuildWithProp(CPropWndCtrl* record, CFrameLayer* window) {
    return MakeLayoutControlWithProp<T>(record, window, nullptr, Vec2(0, 0));
}

} // namespace

// Finds the row's check by position: only the first and last records are looked at, and the first
// wins. over becomes true only when the check is the last record, and -1 means the row has none. A
// lone check counts as first, so over stays false.
int CFrameLayer::RowToggleId(const CPropWndFrame* record, bool* over) {
    if (over) *over = false;
    if (!record || record->m_arrCtrl.empty()) return -1;
    const CPropWndCtrl* first = record->m_arrCtrl.front();
    const CPropWndCtrl* last = record->m_arrCtrl.back();
    if (first && first->m_nKind == kRowCheckKind) return first->m_nId;
    if (!last || last->m_nKind != kRowCheckKind) return -1;
    if (over) *over = true;
    return last->m_nId;
}

// Works through the records in order, in two stages. Kinds in the first switch are finished there
// and continue with the next record; the others leave a node in made, which then receives its
// effect and tooltip area.
void CFrameLayer::MakeControl(CPropWndFrame* record, CScrollControl* scroll) {
    if (!record) return;
    // Outside a list row no toggle is sought, so kind 35 controls are built as ordinary checks.
    const int rowToggleId = m_bBuildAsListRow ? RowToggleId(record, nullptr) : -1;
    // Both leaders outlive the loop pass, so a later record can join a group begun by an earlier
    // one. Radios and tabs keep separate leaders and may be interleaved.
    CBaseControl* radioLeader = nullptr;
    CBaseControl* tabLeader = nullptr;
    int skipped = 0;
    for (CPropWndCtrl* control : record->m_arrCtrl) {
        if (!control) continue;
        // The file's y axis points down, the engine's up.
        const Vec2 position(static_cast<float>(control->m_rect.left), getContentSize().height -
                                                                          static_cast<float>(control->m_rect.top) -
                                                                          static_cast<float>(control->m_rect.Height()));
        // The position above is the control's lower left corner: in a window 600 high, a control
        // with top 50 and height 30 gets y = 600 - 50 - 30 = 520.
        const Size size(static_cast<float>(control->m_rect.Width()), static_cast<float>(control->m_rect.Height()));

        // Kinds that take their touches themselves.
        switch (control->m_nKind) {
        case 7:
            if (CButtonControl* button = CButtonControl::create()) {
                button->InitWithProp(control, this, scroll);
                addChild(button);
                button->SetTouchEffectBegin(control->m_nEffectType, control->m_strEffect);
            }
            // A break would fall into the second switch, which has no case for this kind and would
            // treat it as one for a registered maker.
            continue;
        case 36:
            if (CHelpControl* help = CHelpControl::create()) {
                help->InitWithProp(control, this, scroll);
                addChild(help);
            }
            continue;
        case 8:
        case kRowCheckKind:
            // Kind 35 never takes its touches through the scroll view's menu.
            if (CCheckControl* check = CCheckControl::create()) {
                if (control->m_nKind == kRowCheckKind && control->m_nId == rowToggleId)
                    check->InitRowStandIn(control, this);
                else
                    check->InitWithProp(control, this, control->m_nKind == 8 ? scroll : nullptr);
                addChild(check);
            }
            continue;
        case 9:
        case 10: {
            // A reference, because the loop itself never sets a leader: that is left to the maker
            // called below.
            CBaseControl*& leader = control->m_nKind == 10 ? tabLeader : radioLeader;
            // A group start passes even without a leader; any other member needs one of its own
            // kind, so a tab group never admits a radio.
            if (!control->m_bGroup && !leader) {
                CLogText::LogMobile(plat::core::kInfo, "window %d: radio %d before any group start is not built",
                                    record->m_nId, control->m_nId);
                continue;
            }
            if (LayoutGroupMaker maker = FindLayoutGroup(control->m_nKind))
                maker(control, this, scroll, position, leader);
            continue;
        }
        default: break;
        }

        // The plain group: an effect node and a tooltip area on the control made.
        Node* made = nullptr;
        switch (control->m_nKind) {
        case 2:
        case 3:
        case 5: {
            Node* image = nullptr;
            if (control->IsWndStyle(WSTYLE_NO_IMAGE)) {
                image = plat::scene::Sprite::create();
            } else {
                image = CFactoryControl::MakeStyleSprite(*control, size);
            }
            if (image) {
                // A plain sprite carries no record, so OnToolTip finds the record again through
                // this tag.
                image->setTag(control->m_nId);
                image->setPosition(position);
                addChild(image);
                made = image;
            }
            break;
        }
        // The helper has already added the control to the window, so no addChild follows here,
        // unlike for kind 18.
        case 14: made = BuildWithProp<CComboControl>(control, this); break;
        case 16: made = BuildWithProp<CEditControl>(control, this); break;
        case 18:
            if ((made = MakeCustomControl(control))) addChild(made);
            break;
        case kEffectOnlyKind:
            // The effect node stands for the control in the window: the tooltip area goes on it.
            if (!control->m_strEffect.empty())
                if ((made = MakeEffect(control, position))) addChild(made);
            break;
        default:
            // The kinds of the floors above, each made by the maker its floor registered.
            if (LayoutControlMaker maker = FindLayoutControl(control->m_nKind)) {
                // Nothing here adds the result to the window, so a registered maker has to do that
                // itself.
                made = maker(control, this, scroll, position);
                break;
            }
            // No control of this window system.
            ++skipped;
            continue;
        }
        // Covers failed creation and a kind 31 record without an effect; neither counts as
        // skipped.
        if (!made) continue;
        if (control->m_nKind != kEffectOnlyKind && !control->m_strEffect.empty())
            if (Node* effect = MakeEffect(control, position)) made->addChild(effect);
        if (!TooltipOf(control).empty()) {
            plat::scene::MenuItemImage* area = plat::scene::MenuItemImage::create();
            CMenuEx* menu = CMenuEx::create();
            if (area && menu) {
                // The touch area matches the control's size at this moment and does not follow
                // later resizing.
                area->setContentSize(made->getContentSize());
                area->setAnchorPoint(Vec2(0, 0));
                area->setPosition(Vec2(0, 0));
                // The captured window pointer does not keep the window alive.
                area->setCallback([this](plat::core::Ref* item) { OnToolTip(item); });
                menu->addChild(area);
                menu->setPosition(Vec2(0, 0));
                // OnToolTip climbs from area to menu to control, so this nesting must stay exactly
                // two levels deep.
                made->addChild(menu);
            }
        }
    }
    // Unknown kinds are reported once per window, not once per record.
    if (skipped > 0)
        CLogText::LogMobile(plat::core::kInfo, "window %d: %d control records of no control kind", record->m_nId,
                            skipped);
}

void CFrameLayer::OnToolTip(plat::core::Ref* item) {
    // Closing the popup may take this window with it (a window nested in the popup): it lives until the
    // handler returns, and a window that left the screen opens no tooltip.
    retain();
    CloseForeignPopup(false);
    auto* node = dynamic_cast<Node*>(item);
    Node* menu = node ? node->getParent() : nullptr;
    Node* control = menu ? menu->getParent() : nullptr;
    if (control && isRunning()) {
        // Controls hand over their own record; plain nodes such as sprites are looked up in the
        // window's record by tag.
        auto* owner = dynamic_cast<CBaseControl*>(control);
        CPropWndFrame* frame = GetPropWndFrame();
        const CPropWndCtrl* record = owner   ? owner->GetPropWndCtrl()
                                     : frame ? frame->GetAt(static_cast<unsigned>(control->getTag()))
                                             : nullptr;
        const std::string text = TooltipOf(record);
        if (!text.empty())
            GetTextTooltip().Open(MakePopupId(GetFrameId(), control->getTag()), text, this, control, false, Vec2(0, 0),
                                  0, 0);
    }
    // Must stay last and be reached on every path: it may destroy this window, and an early return
    // would leak the reference.
    release();
}

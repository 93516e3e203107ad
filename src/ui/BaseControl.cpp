/*
 * Gives controls their shared behaviour: size and place from a layout record, the route of a
 * press, and an optional badge, effects and sound. Before InitWithProp a control reads one shared
 * default record; afterwards it reads either the table's record in place or a copy it owns, and
 * EditProp switches it to such a copy before a change. A pressed item calls OnCommand, which lets
 * RouteCommand offer the event to the handler or fall back to OnButtonClick, and then plays the
 * touch effect. The effects and the sound file sit in one record that is made only when one of
 * them is first set.
 */
#include "ui/BaseControl.h"

#include <new>

#include "platform/scene/layer.h"
#include "platform/scene/menu_item.h"
#include "shell/SoundPlayer.h"
#include "ui/Badge.h"
#include "ui/Event.h"
#include "ui/FactoryControl.h"
#include "ui/MenuEx.h"
#include "ui/RootLayer.h"

using plat::core::Size;
using plat::core::Vec2;

RTTI_IMPLEMENT(CBaseControl, CBaseUI, &CBaseControl::CreateObject, nullptr)

namespace {

// The callback holds a bare pointer and no reference, so the target must live at least as long as
// the item that carries it. A null target gives an empty callback.
plat::scene::MenuCallback CommandOf(CBaseControl* target) {
    if (!target) return nullptr;
    return [target](plat::core::Ref* sender) { target->OnCommand(sender); };
}

} // namespace

CRTTI* CBaseControl::CreateObject() {
    // With nothrow, a failed allocation answers null instead of throwing. The object is only
    // constructed; init has not run.
    return new (std::nothrow) CBaseControl;
}

namespace {
constexpr char kDefaultImage[] = "butt_default1_00.png";

// The record of a control before InitWithProp; its image is a view of the constant.
const CPropWndCtrl& DefaultRecord() {
    // Built once, on first use, and shared by every control that has no record yet. The minus 1
    // leaves out the terminating zero: the array has 21 bytes and the name 20.
    static const CPropWndCtrl record(0, 0, 0, 0, 0, {}, CLayoutText::Kept(kDefaultImage, sizeof kDefaultImage - 1), 5);
    return record;
}
} // namespace

// The record pointer starts on the default and is never null, so Prop() can dereference it at any
// time.
CBaseControl::CBaseControl() : m_pPropCtrl(&DefaultRecord()) {}

CBaseControl::~CBaseControl() = default;

bool CBaseControl::init() {
    return CBaseUI::init();
}

void CBaseControl::InitWithProp(CPropWndCtrl* record, CBaseControl* parent) {
    if (!record) return;
    // A control built again from the record it already reads skips this block. That matters when
    // the record is its own copy, which must be neither freed nor assigned to itself.
    if (record != m_pPropCtrl) {
        if (record->IsTableRecord()) {
            m_pOwnProp.reset();
            m_pPropCtrl = record;
        } else {
            // Assigning into an existing copy keeps its address, so pointers handed out by
            // GetPropWndCtrl stay valid. They do not survive the reset in the table branch.
            if (m_pOwnProp)
                *m_pOwnProp = *record;
            else
                m_pOwnProp = std::make_unique<CPropWndCtrl>(*record);
            m_pPropCtrl = m_pOwnProp.get();
        }
    }
    m_pPropWnd = m_pOwnProp ? m_pOwnProp.get() : record;
    // The size is set before the badge is made, because the badge is given getContentSize().
    setContentSize(Size(static_cast<float>(record->m_rect.Width()), static_cast<float>(record->m_rect.Height())));
    setTag(record->m_nId);
    SetPropPosition(record, parent);
    setVisible(record->m_bVisible);
    // The record's badge byte says whether there is a badge; its maximum count (0 counts as 99) follows.
    // A control built again keeps the badge it has.
    if (record->m_nBadgeMax != 0 && !m_pBadge)
        if (CBadge* badge = CBadge::create(record->m_strBadgeImage, getContentSize(),
                                           Vec2(record->m_vBadgeRatio.x, record->m_vBadgeRatio.y), record->m_nBadgeMax,
                                           record->m_nBadgeType)) {
            m_pBadge = badge;
            addChild(badge);
        }
}

CPropWndCtrl& CBaseControl::EditProp() {
    if (!m_pOwnProp) {
        // Compared before m_pPropCtrl moves. Before InitWithProp m_pPropWnd is null, so the test
        // is false and it stays null.
        const bool built = m_pPropWnd == m_pPropCtrl;
        m_pOwnProp = std::make_unique<CPropWndCtrl>(*m_pPropCtrl);
        m_pPropCtrl = m_pOwnProp.get();
        // The record the control was built from is the copy from now on (a window's stays its own).
        if (built) m_pPropWnd = m_pOwnProp.get();
    }
    return *m_pOwnProp;
}

void CBaseControl::SetPropPosition(const CPropWndCtrl* record, CBaseControl* parent) {
    if (!record || !parent) return;
    const auto& rect = record->m_rect;
    // For a parent 600 high and a record with top 20 and height 50, y is 600 - 20 - 50 = 530, the
    // control's lower edge.
    setPosition(static_cast<float>(rect.left),
                parent->getContentSize().height - static_cast<float>(rect.top) - static_cast<float>(rect.Height()));
}

Vec2 CBaseControl::GetControlPos(const CPropWndCtrl* record) const {
    if (!record) return Vec2(0, 0);
    const auto& rect = record->m_rect;
    return Vec2(static_cast<float>(rect.left),
                getContentSize().height - static_cast<float>(rect.top) - static_cast<float>(rect.Height()));
}

// The first node in the list ends up at the top. With heights 30 and 20, gap 5 and start.y 100,
// the total is 55, so y starts at 155; the first node is placed at 125 and the second at 100.
// Scale is not counted, unlike in the horizontal version.
int CBaseControl::AutoAlignNodeVertical(const std::vector<plat::scene::Node*>& nodes, const Vec2& start, int gap) {
    int total = 0;
    for (plat::scene::Node* node : nodes)
        if (node)
            total =
                static_cast<int>(static_cast<float>(total) + node->getContentSize().height + static_cast<float>(gap));
    total -= gap;
    float y = start.y + static_cast<float>(total);
    for (plat::scene::Node* node : nodes) {
        if (!node) continue;
        y -= node->getContentSize().height;
        node->setPosition(start.x, y);
        y -= static_cast<float>(gap);
    }
    return total;
}

void CBaseControl::AutoAlignNodeCenterHorizontal(const std::vector<plat::scene::Node*>& nodes, const Vec2& centre,
                                                 float gap) {
    float total = 0;
    bool any = false;
    for (plat::scene::Node* node : nodes)
        if (node) {
            total += node->getContentSize().width * node->getScaleX() + gap;
            any = true;
        }
    if (!any) return;
    // The loop added a gap after each node, and the last one has no neighbour. Widths 40 and 20
    // with gap 10 give 70, so around centre.x 100 the nodes go to x 65 and 115. These are left
    // edges only for nodes anchored at their left side.
    total -= gap;
    int offset = 0;
    for (plat::scene::Node* node : nodes) {
        if (!node) continue;
        const float width = node->getContentSize().width * node->getScaleX();
        node->setPosition(centre.x - total * 0.5f + static_cast<float>(offset), centre.y);
        // The running offset is cut to a whole number after each node, so 12.5 carries on as 12.
        offset = static_cast<int>(static_cast<float>(offset) + width + gap);
    }
}

void CBaseControl::OnCommandBegin(plat::core::Ref* sender) {
    if (sender) TouchEffectBegin();
}

void CBaseControl::OnCommand(plat::core::Ref* sender) {
    // Comes before the sender check, so a null sender still starts the timer. Without a root layer
    // it is skipped.
    if (CRootLayer* root = CRootLayer::PeekInstance()) root->TouchStopTimer(0.01f);
    if (!sender) return;
    // The handler may delete this control (a window that closes itself): keep it for the effect.
    retain();
    RouteCommand(sender);
    TouchEffect();
    release();
}

// The search starts at the parent, so a node that is itself a control does not find itself. A null
// node answers null.
CBaseControl* FindControlAbove(plat::scene::Node* node) {
    for (plat::scene::Node* above = node ? node->getParent() : nullptr; above; above = above->getParent())
        if (auto* control = dynamic_cast<CBaseControl*>(above)) return control;
    return nullptr;
}

bool CBaseControl::RouteCommand(plat::core::Ref* sender) {
    auto* node = dynamic_cast<plat::scene::Node*>(sender);
    if (CBaseControl* control = FindControlAbove(node)) {
        // For a button with tag 12 in a window, the window's call finds the button above the item
        // and builds CEvent(12, button, 0). The event lives on the stack, so a handler must not
        // keep its address.
        CEvent event(control->getTag(), control, 0);
        if (OnControlEventHandler(&event)) return true;
    }
    // A sender that is null or not a node arrives here with tag 0.
    OnButtonClick(sender, node ? node->getTag() : 0);
    return false;
}

plat::scene::MenuItem* CBaseControl::AddTouchLayer(const Size& size, bool, const Vec2& position, const Vec2& anchor,
                                                   float opacity, int tag, const plat::core::Color3B& color) {
    CMenuEx* menu = CMenuEx::create();
    if (!menu) return nullptr;
    menu->setPosition(0, 0);
    menu->setAnchorPoint(Vec2(0, 0));
    menu->setTag(tag);
    addChild(menu);
    // The item ends up below this control, so the bare pointer in its callback does not outlive
    // the control through the menu. When no item can be made, the empty menu stays attached and
    // the answer is null.
    plat::scene::MenuItem* item = MakeFilledTouchItem(CommandOf(this), size, position, anchor, opacity, tag, color);
    if (item) menu->addChild(item);
    return item;
}

plat::scene::MenuItem* CBaseControl::MakeTouchBtn(CBaseControl* target, const Size& size, bool, const Vec2& position,
                                                  const Vec2& anchor, float opacity, int tag,
                                                  const plat::core::Color3B& color) {
    // The item is not tied to the target's life here: the caller must add it somewhere and keep
    // the target alive while it can be pressed.
    return MakeFilledTouchItem(CommandOf(target), size, position, anchor, opacity, tag, color);
}

CBadge* CBaseControl::CreateBadge(const std::string& image, Size size, const Vec2& ratio, int flag, int maxCount) {
    if (flag == 0) return nullptr;
    // Both sides must be 0 for the control's size to be used; (0, 20) is passed on as it is.
    if (size.width == 0 && size.height == 0) size = getContentSize();
    CBadge* badge = CBadge::create(image, size, ratio, flag, maxCount);
    if (!badge) return nullptr;
    m_pBadge = badge;
    addChild(badge);
    return badge;
}

void CBaseControl::SetBadgeCount(int count) {
    if (m_pBadge) m_pBadge->SetCount(count);
}

// Makes the record on first call. Code that only reads tests m_pTouchFiles instead, so that asking
// does not allocate.
CBaseControl::CTouchFiles& CBaseControl::TouchFiles() {
    if (!m_pTouchFiles) m_pTouchFiles = std::make_unique<CTouchFiles>();
    return *m_pTouchFiles;
}

// An effect without a file never plays: a control that has none keeps no record of it.
void CBaseControl::SetTouchEffect(int kind, const std::string& file) {
    // Once a record exists, an empty file is stored like any other, which is how an earlier effect
    // is switched off.
    if (file.empty() && !m_pTouchFiles) return;
    CTouchFiles& files = TouchFiles();
    files.nTouchEffectKind = kind;
    files.strTouchEffect = file;
}

void CBaseControl::SetTouchEffectBegin(int kind, const std::string& file) {
    if (file.empty() && !m_pTouchFiles) return;
    CTouchFiles& files = TouchFiles();
    files.nTouchEffectBeginKind = kind;
    files.strTouchEffectBegin = file;
}

void CBaseControl::TouchEffect() {
    if (m_pTouchFiles) PlayEffect(m_pTouchFiles->nTouchEffectKind, m_pTouchFiles->strTouchEffect, kTouchEffectTag);
}

void CBaseControl::TouchEffectBegin() {
    if (m_pTouchFiles)
        PlayEffect(m_pTouchFiles->nTouchEffectBeginKind, m_pTouchFiles->strTouchEffectBegin, kTouchEffectBeginTag);
}

// The effect node is tagged so that a press while it still plays adds no second one: an untagged node
// would escape the check, and every press would leave one more live node on the control.
void CBaseControl::PlayEffect(int kind, const std::string& file, int tag) {
    // The two effects have different tags, so the touch-begin effect does not hold back the
    // command's one.
    if (kind == -1 || file.empty() || getChildByTag(tag)) return;
    const Size& size = getContentSize();
    plat::scene::Node* effect =
        CFactoryControl::MakeEffectAnimation(kind, file, Vec2(size.width / 2, size.height / 2), Vec2(0, 0));
    if (effect) addChild(effect, 2, tag);
}

void CBaseControl::SoundPlay() {
    if (m_bSoundMute) return;
    // An index above 0 wins over a file. The setters keep just one of the two: SetSoundIndex
    // clears the file and SetSoundString puts the index back to 0.
    if (m_nSoundIndex > 0)
        CSoundPlayer::GetInstance()->Play(m_nSoundIndex, 1.0f, false);
    else if (m_pTouchFiles && !m_pTouchFiles->strSound.empty())
        CSoundPlayer::GetInstance()->PlayWithFileName(m_pTouchFiles->strSound, 1.0f, false);
}

void CBaseControl::SetSoundIndex(int id) {
    m_nSoundIndex = id;
    if (m_pTouchFiles) m_pTouchFiles->strSound.clear();
}

void CBaseControl::SetSoundString(const std::string& file) {
    // An empty name clears an existing record's file but does not create a record just to hold
    // nothing.
    if (!file.empty() || m_pTouchFiles) TouchFiles().strSound = file;
    m_nSoundIndex = 0;
}

void CBaseControl::SetSoundClear() {
    m_nSoundIndex = 0;
    if (m_pTouchFiles) m_pTouchFiles->strSound.clear();
}

const std::string& CBaseControl::GetSoundString() const {
    // The method answers a reference, so a control without a record needs a string that outlives
    // the call.
    static const std::string kNone;
    return m_pTouchFiles ? m_pTouchFiles->strSound : kNone;
}

// ---- Installed by the floor list.
void InstallBaseControl() {
    INSTALL_RTTI_CLASS(CBaseControl);
}

/*
 * Builds a drop-down from a header menu, holding caption and arrow, and a second menu with one
 * button per entry, and handles the touches on both. InitWithProp stores size, entry image and
 * style and makes the header; the list is built separately, after the texts or value entries have
 * been set. Each entry button carries its index or value as its tag, and that tag is what
 * OnCommand turns into the caption, the selection and the "key" event. The header and the list
 * buttons share OnCommand, which tells the arrow from an entry. Leaving the scene empties the
 * list, so it must be built again before further use.
 */
#include "ui/ComboControl.h"

#include "core/LogText.h"
#include "core/PrefixPath.h"
#include "core/ResourcePath.h"
#include "platform/scene/create.h"
#include "platform/scene/menu_item.h"
#include "ui/Event.h"
#include "ui/FactoryControl.h"
#include "ui/Label.h"
#include "ui/MenuEx.h"
#include "ui/NodeHelper.h"
#include "ui/UIXmlManager.h"

using plat::core::Size;
using plat::core::Vec2;
using plat::scene::MenuItemImage;

namespace {
constexpr int kArrowTexture = 7; // the combo arrow among the fixed textures of the initial-window table
constexpr float kArrowSize = 16;
constexpr int kArrowStyle = 2; // nine-slice button
constexpr int kArrowCells = 3;
constexpr int kFontType = 1;
constexpr int kCentre = 1;
const char* const kListener = "key";

// "interface/<name>": resource-relative, as the list makers take it.
std::string GuiRelative(const std::string& name) {
    // The slash is added only when the folder lacks one, so "interface" and "interface/" both give
    // "interface/a.png" for "a.png". An empty folder leaves the name as it is.
    std::string dir = PrefixPath::gui;
    if (!dir.empty() && dir.back() != '/') dir += '/';
    return dir + name;
}
} // namespace

CComboControl* CComboControl::create() {
    return plat::scene::createWith<CComboControl>([](CComboControl* combo) { return combo->init(); });
}

bool CComboControl::init() {
    const bool ok = CBaseControl::init();
    m_nFontSize = 16;
    m_pList = nullptr;
    // Replaces the field's initial 0, so a combo built without a stated direction opens upwards. A
    // SetDropType call has to come after init to last.
    m_nDropDirection = 1;
    m_strEntryImage.clear();
    m_bListOpen = false;
    return ok;
}

void CComboControl::InitWithProp(CPropWndCtrl* record, CBaseControl* parent) {
    InitWithProp(record, parent, m_nDropDirection);
    SetSoundIndex(kClickSound);
}

void CComboControl::InitWithProp(CPropWndCtrl* record, CBaseControl* parent, int dropDirection) {
    if (!record) return;
    CBaseControl::InitWithProp(record, parent);
    m_pTarget = parent;
    m_nDropDirection = dropDirection;
    const std::string arrow = GuiRelative(CUIXmlManager::GetInstance()->GetInitTexture(kArrowTexture));
    // The entry image, m_size and the style value are stored before the header is made:
    // SetComboHeader reads the style value, and BuildList later reuses the image and the size for
    // each entry.
    m_strEntryImage = GuiRelative(record->m_strImage);
    m_size = Size(static_cast<float>(record->m_rect.Width()), static_cast<float>(record->m_rect.Height()));
    m_nStyleParam = record->m_nImageCount;
    SetComboHeader(m_strEntryImage, m_size, arrow, Vec2(0, 0), record->m_nId,
                   CUIXmlManager::GetInstance()->GetLangText(record->m_strText));
    // The listener keeps the parent as a plain pointer, so the parent must live as long as "key"
    // can be dispatched.
    if (parent) AddEventListener2(kListener, [parent](CEvent* event) { return parent->OnControlEventHandler(event); });
    // Has to follow SetComboHeader, because the growth applies to the arrow made there. Four zeros
    // mean that the arrow keeps its own touch area.
    const auto& grow = record->m_rcTouchGrow;
    if (grow.left != 0 || grow.top != 0 || grow.right != 0 || grow.bottom != 0)
        GrowTouchRectWithFRect(grow.left, grow.top, grow.right, grow.bottom);
    SetSoundIndex(kClickSound);
}

void CComboControl::SetComboHeader(const std::string& background, const Size& size, const std::string& arrow,
                                   const Vec2&, int id, const std::string& caption) {
    m_nHeaderId = id;
    // OnCommand is reached through `this` as the arrow's target, and only the arrow opens the list
    // there. A combo without an arrow therefore still shows its caption but stays closed.
    m_pArrow = CFactoryControl::MakeStyleButton(this, MakePath(arrow), Vec2(0, 0), Size(kArrowSize, kArrowSize),
                                                kArrowStyle, kArrowCells, id, Vec2(0, 0));
    if (!m_pArrow)
        CLogText::LogMobile(plat::core::kWarn, "combo %d: no arrow image %s, the list cannot open", id, arrow.c_str());

    // Added before the header menu, so that the caption and the arrow are drawn over it.
    if (CScale9SpriteEx* back = CFactoryControl::MakeScale9SpriteEx(MakePath(background), Vec2(0, 0), size, Vec2(0, 0),
                                                                    Vec2(0, 0), 0, m_nStyleParam, true, 0))
        addChild(back);

    std::vector<plat::scene::MenuItem*> items;
    m_pCaption = CFactoryControl::MakeLabel(caption, Vec2(-5, 0), kFontType, static_cast<float>(m_nFontSize), size,
                                            kCentre, kCentre, true, true);
    if (m_pCaption) {
        if (plat::scene::MenuItemLabel* captionItem = plat::scene::MenuItemLabel::create(m_pCaption)) {
            captionItem->setAnchorPoint(Vec2(0, 0));
            captionItem->setPosition(0, 0);
            items.push_back(captionItem);
        }
        m_pCaption->setString(caption);
    }
    // The caption covers the whole header: it goes in first, so that the arrow lies above it and takes
    // the touches that land on it.
    if (m_pArrow) {
        m_pArrow->setAnchorPoint(Vec2(0, 0));
        const Size& arrowSize = m_pArrow->getContentSize();
        // Ten units from the right edge and centred in height: a 200 x 40 header with a 16 x 16
        // arrow puts it at (174, 12).
        m_pArrow->setPosition(size.width - arrowSize.width - 10, size.height / 2 - arrowSize.height / 2);
        items.push_back(m_pArrow);
    }
    m_pHeaderMenu = CMenuEx::createWithArray(items);
    if (m_pHeaderMenu) {
        m_pHeaderMenu->setPosition(0, 0);
        addChild(m_pHeaderMenu);
    } else {
        // With no menu to hold them, the two items have no owner here. Clearing the pointers makes
        // the null tests in the other methods skip them instead of reaching freed nodes.
        m_pArrow = nullptr;
        m_pCaption = nullptr;
    }
}

// m1 is the margin at the left and at the right edge, m3 the height of the lowest row. With a 100
// x 50 container, a 20 x 10 item, m1 = 5 and m3 = 3, kind 2 gives (75, 20), kind 4 gives (40, 40)
// and kind 7 gives (40, 3).
Vec2 CComboControl::SetRangePos(int kind, float m1, float, float m3, float, const Size& container, const Size& item) {
    const float left = m1;
    const float centre = container.width / 2 - item.width / 2;
    const float right = container.width - item.width - m1;
    const float middle = container.height / 2 - item.height / 2;
    const float top = container.height - item.height;
    switch (kind) {
    case 0: return Vec2(left, middle);
    case 1: return Vec2(centre, middle);
    case 2: return Vec2(right, middle);
    case 3: return Vec2(left, top);
    case 4: return Vec2(centre, top);
    case 5: return Vec2(right, top);
    case 6: return Vec2(left, m3);
    case 7: return Vec2(centre, m3);
    case 8: return Vec2(right, m3);
    default: return Vec2(0, 0);
    }
}

void CComboControl::SetComboText(const std::vector<std::string>& texts) {
    m_vecText = texts;
}

void CComboControl::SetComboTextEx(const std::vector<CComboBoxInfo>& entries) {
    m_vecEntry = entries;
    // From here on EntryText looks tags up among these entries; no method of the class switches
    // back to list mode.
    m_bValueMode = true;
}

void CComboControl::SetComboList() {
    // With no texts no list is built, and the selection call below leaves caption and selection
    // alone too.
    if (!m_vecText.empty()) SetComboList(m_vecText, m_strEntryImage, m_nDropDirection);
    SetSelectDeafault();
}

void CComboControl::SetComboList(const std::vector<std::string>& texts, const std::string& background, int direction) {
    std::vector<Entry> entries;
    entries.reserve(texts.size());
    // The tag is the position in `texts`, but a pick looks its text up in m_vecText. A caller
    // passing its own texts must give the same ones to SetComboText for the caption to match.
    for (size_t i = 0; i < texts.size(); ++i) entries.push_back({static_cast<int>(i), texts[i]});
    BuildList(entries, background, direction);
}

// Selects nothing, unlike SetComboList without arguments: the caption keeps its text until
// SetSelectWithIndexEx or a pick changes it.
void CComboControl::SetComboListEx() {
    std::vector<Entry> entries;
    entries.reserve(m_vecEntry.size());
    for (const CComboBoxInfo& info : m_vecEntry) entries.push_back({info.m_nValue, info.m_strText});
    BuildList(entries, m_strEntryImage, m_nDropDirection);
}

// Both modes meet here, with entries already reduced to tag and text. Each button is as large as
// the header, so m_size must be set first.
void CComboControl::BuildList(const std::vector<Entry>& entries, const std::string& background, int direction) {
    const float height = m_size.height;
    const int count = static_cast<int>(entries.size());
    std::vector<plat::scene::MenuItem*> buttons;
    for (int i = 0; i < count; ++i) {
        MenuItemImage* button = CFactoryControl::MakeScale9SpriteButtonEx(this, MakePath(background), Vec2(0, 0),
                                                                          m_size, entries[i].tag, Vec2(0, 0), true);
        if (!button) {
            CLogText::LogMobile(plat::core::kWarn, "combo %d: entry %d has no image %s", m_nHeaderId, i,
                                background.c_str());
            // The index still counts on, so a skipped entry leaves a gap and the others keep their
            // places.
            continue;
        }
        // Upwards the first entry is the highest; downwards it sits right under the header.
        const float y =
            direction == 1 ? static_cast<float>(count - i) * height : static_cast<float>((i + 1) * direction) * height;
        // With a height of 30 and three entries, direction 1 gives y = 90, 60, 30 and direction -1
        // gives -30, -60, -90.
        button->setPosition(0, y);
        if (CLabel* label =
                CFactoryControl::MakeLabel(entries[i].text, Vec2(0, 0), kFontType, static_cast<float>(m_nFontSize),
                                           button->getContentSize(), kCentre, kCentre, true, true))
            button->addChild(label);
        button->setTag(entries[i].tag);
        button->setEnabled(true);
        button->setCallback([this](plat::core::Ref* sender) { OnCommand(sender); });
        buttons.push_back(button);
    }
    CMenuEx* list = CMenuEx::createWithArray(buttons);
    if (!list) return;
    list->setPosition(0, 0);
    addChild(list);
    // Stored before ShowList, which works on m_pList and so closes the new list.
    m_pList = list;
    ShowList(false);
}

void CComboControl::RemoveComboList() {
    // m_pList stays set, so ShowList can still be called on the emptied menu.
    if (m_pList) m_pList->removeAllChildren();
}

void CComboControl::ShowList(bool open) {
    if (m_pList) {
        m_pList->setVisible(open);
        // Disabled as well as hidden, so that keeping touches off the closed entries does not rest
        // on visibility alone.
        m_pList->setEnabled(open);
    }
    // Set even when no list exists; the arrow then only flips this flag.
    m_bListOpen = open;
}

void CComboControl::CloseComboList() {
    ShowList(false);
}

void CComboControl::SetSelectWithIndex(int index) {
    // Reads the texts of list mode, so it changes nothing while only value entries are set. No
    // "key" event is sent for a selection made by code.
    if (index < 0 || index >= static_cast<int>(m_vecText.size())) return;
    if (m_pCaption) m_pCaption->setString(m_vecText[static_cast<size_t>(index)]);
    m_nSelected = index;
}

void CComboControl::SetSelectWithIndexEx(int value) {
    for (const CComboBoxInfo& info : m_vecEntry) {
        if (info.m_nValue != value) continue;
        if (m_pCaption) m_pCaption->setString(info.m_strText);
        // m_nSelected holds a value here but an index in list mode, so GetCurSelectIndex must be
        // read according to the mode.
        m_nSelected = value;
    }
}

void CComboControl::SetSelectDeafault() {
    if (m_vecText.empty()) return;
    if (m_pCaption) m_pCaption->setString(m_vecText.front());
    m_nSelected = 0;
}

void CComboControl::SetEventTarget(const std::function<void(CEvent*)>& listener) {
    AddEventListener(kListener, listener);
}

void CComboControl::SetFontSize(int size) {
    m_nFontSize = size;
    if (m_pCaption) m_pCaption->setFontSize(size);
}

void CComboControl::GrowTouchRectWithRate(float rate) {
    // Only the arrow's area grows; the entry buttons keep theirs.
    if (m_pArrow) ::GrowTouchRectWithRate(m_pArrow, rate);
}

void CComboControl::GrowTouchRectWithRect(int left, int top, int right, int bottom) {
    if (m_pArrow) ::GrowTouchRectWithRect(m_pArrow, left, top, right, bottom);
}

void CComboControl::GrowTouchRectWithFRect(float left, float top, float right, float bottom) {
    if (m_pArrow) ::GrowTouchRectWithFRect(m_pArrow, left, top, right, bottom);
}

// In value mode the last matching entry wins, as in SetSelectWithIndexEx, and a tag without a
// match gives an empty text with no log line. List mode checks the tag as an index and logs one
// out of range.
std::string CComboControl::EntryText(int tag) const {
    if (m_bValueMode) {
        std::string text;
        for (const CComboBoxInfo& info : m_vecEntry)
            if (info.m_nValue == tag) text = info.m_strText;
        return text;
    }
    if (tag >= 0 && tag < static_cast<int>(m_vecText.size())) return m_vecText[static_cast<size_t>(tag)];
    CLogText::LogMobile(plat::core::kWarn, "combo %d: entry %d of %zu texts", m_nHeaderId, tag, m_vecText.size());
    return {};
}

void CComboControl::OnCommand(plat::core::Ref* sender) {
    auto* node = dynamic_cast<plat::scene::Node*>(sender);
    if (!node) return;
    // The window's handlers may close the window and this combo with it: both are kept until the end,
    // and a window closed by the pick hears no command afterwards.
    retain();
    // Copied and retained, so that the call and the release below use the same object even if a
    // listener changes or closes things.
    CBaseControl* target = m_pTarget;
    if (target) target->retain();
    const bool wasRunning = isRunning();
    // Drawn above its siblings, so that the open list covers them.
    if (plat::scene::Node* parent = getParent())
        parent->reorderChild(this, static_cast<int>(parent->getChildrenCount()));

    // The arrow is told apart by identity: an entry's tag may equal the header id.
    if (node == m_pArrow) {
        if (!m_bListOpen) {
            ShowList(true);
            CBaseControl::OnCommand(sender);
        } else {
            ShowList(false);
        }
    } else {
        const int tag = node->getTag();
        if (m_pCaption) m_pCaption->setString(EntryText(tag));
        if (m_bListOpen) ShowList(false);
        // The caption, the closed list and the selection are all in place before the event goes
        // out, so a listener that asks the combo sees the new pick.
        m_nSelected = tag;
        // The event lives on the stack: a listener may read it during the call but must not keep
        // its address.
        CEvent event(tag, this, kEventPicked);
        DispatchEvent(kListener, &event);
    }
    // Runs after the "key" listeners. If one of them took the combo off the scene, onExit has
    // removed the entry buttons and `sender` may be gone, so the target is skipped. A combo that
    // was not running to begin with still reports.
    if (target && (isRunning() || !wasRunning)) target->OnCommand(sender);
    // Needs this object alive, so the releases come last.
    SoundPlay();
    if (target) target->release();
    release();
}

// A combo that enters the scene again has an empty list; SetComboList or SetComboListEx must fill
// it anew. The stored texts and entries are kept for that.
void CComboControl::onExit() {
    CBaseControl::onExit();
    RemoveComboList();
}

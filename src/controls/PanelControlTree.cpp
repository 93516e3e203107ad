/*
 * Opens rows under a row, one panel for each entry of its tree node, and measures, places, links,
 * deselects and scrolls to them. An open panel is both a scene child of its parent and an entry in
 * the parent's m_vecChildTree, and the two must change together. The recursive walks follow
 * m_vecChildTree depth first, so heights added up in one walk agree with positions set in another.
 */
#include "controls/PanelControlTree.h"

#include <new>

#include "controls/ListControl.h"
#include "controls/ScrollControl.h"
#include "platform/scene/create.h"
#include "platform/scene/menu_item.h"
#include "ui/DrawShape.h"
#include "ui/FactoryControl.h"
#include "ui/ScrollViewEx.h"

using plat::core::Size;
using plat::core::Vec2;
using plat::scene::Node;

RTTI_IMPLEMENT(CPanelControlTree, CPanelControl, &CPanelControlTree::CreateObject, nullptr)

CRTTI* CPanelControlTree::CreateObject() {
    return new (std::nothrow) CPanelControlTree;
}

CPanelControlTree* CPanelControlTree::create() {
    return plat::scene::createWith<CPanelControlTree>([](CPanelControlTree* tree) { return tree->init(); });
}

bool CPanelControlTree::OpenChildTree(CListControl* list, const Vec2& position, const std::vector<Node*>& contents,
                                      const std::string& back, const std::string& cover, int coverZ) {
    if (!m_pTreeChild || m_pTreeChild->getChildrenCount() == 0) return false;
    // Only forgets the panels, which stay in the scene; CloseChildTree has to run before a second
    // open, while it can still find them.
    m_vecChildTree.clear();
    size_t k = 0;
    // Copied: the entries' node may change while panels are made.
    const std::vector<Node*> entries = m_pTreeChild->getChildren();
    for (Node* entry : entries) {
        if (!entry) continue;
        CPanelControlTree* child = create();
        if (!child) continue;
        child->SetTreeParent(m_pTreeChild);
        child->SetTreeChild(entry);
        child->InitBackAndSelectImage(back, cover, true, 0);
        // Contents are matched to the panels made, not to the entries: with entries A, null, B,
        // the second content goes to B. It must be added before MakePanel, which hangs it.
        if (k < contents.size()) child->AddItem(contents[k]);
        ++k;
        child->MakePanel(list, entry->getTag(), Size(0, 0), Vec2(0, 0));
        child->SetScrollView(list);
        if (Node* shown = child->GetSelectCover(); shown && shown->getParent())
            shown->getParent()->reorderChild(shown, coverZ);
        child->setTag(entry->getTag());
        child->setPosition(position);
        addChild(child);
        m_vecChildTree.push_back(child);
    }
    return true;
}

void CPanelControlTree::CloseChildTree(CListControl*) {
    std::vector<CPanelControlTree*> children;
    // Emptied before the first removal, so the member never holds a panel that is already gone.
    // Deeper panels leave with their parents.
    children.swap(m_vecChildTree);
    for (CPanelControlTree* child : children) child->removeFromParentAndCleanup(true);
}

// Keeps the branch this panel is in and closes the others beside it. With A and B under the root
// and b1 under B, a call on b1 or on B removes A; b1's own siblings stay.
void CPanelControlTree::CloseParentNoSelectTree(CListControl* list) {
    auto* parent = dynamic_cast<CPanelControlTree*>(getParent());
    Node* grandparent = getParent() ? getParent()->getParent() : nullptr;
    auto* holder = dynamic_cast<CPanelControlTree*>(grandparent);
    if (!holder) holder = parent;
    if (!holder) return;
    const std::vector<Node*> children = holder->getChildren();
    for (Node* child : children) {
        auto* branch = dynamic_cast<CPanelControlTree*>(child);
        if (!branch || branch == this || branch == parent) continue;
        // The holder forgets the panels it loses.
        std::erase(holder->m_vecChildTree, branch);
        branch->removeFromParentAndCleanup(true);
    }
    if (list) list->UpdateList();
}

// Adds to the height passed in and leaves out the tree's own: children of 40 and 40, the first
// with a child of 30, add 110.
void CPanelControlTree::SetTotalContentSize(CPanelControlTree* tree, Size& size) {
    if (!tree) return;
    for (CPanelControlTree* child : tree->m_vecChildTree) {
        size.height += child->getContentSize().height;
        SetTotalContentSize(child, size);
    }
}

// y runs down through the whole tree, while base makes each position relative to the parent. From
// y 110 and base 0, a child of 40 goes to 70, its own child of 30 to -30 (40 less 70), and the
// next child of 40 to 0.
void CPanelControlTree::SetHeightSort(CPanelControlTree* tree, float& y, float base) {
    if (!tree) return;
    for (CPanelControlTree* child : tree->m_vecChildTree) {
        y -= child->getContentSize().height;
        child->setPositionY(static_cast<float>(static_cast<int>(y - base)));
        SetHeightSort(child, y, y);
    }
}

void CPanelControlTree::MakeTreeLine(CPanelControlTree* tree, float& y, int r, int g, int b) {
    if (!tree) return;
    float reach = 0;
    const plat::core::Color4F colour(static_cast<float>(r), static_cast<float>(g), static_cast<float>(b), 255);
    for (CPanelControlTree* child : tree->m_vecChildTree) {
        const float height = child->getContentSize().height;
        for (CDrawLine** line : {&child->m_pLineV, &child->m_pLineH}) {
            if (*line) (*line)->removeFromParentAndCleanup(true);
            *line = nullptr;
        }
        // The vertical line climbs from the child's middle to the middle of the sibling above.
        // With siblings 40 high and one open child of 30 between them, reach is 20 + 30 = 50, so
        // the second line runs from 20 to 90.
        child->m_pLineV = CFactoryControl::MakeLine(Vec2(-2, height * 0.5f), Vec2(-2, height + reach), colour, 1);
        child->m_pLineH = CFactoryControl::MakeLine(Vec2(-2, height * 0.5f), Vec2(0, height * 0.5f), colour, 1);
        if (child->m_pLineV) child->addChild(child->m_pLineV);
        if (child->m_pLineH) child->addChild(child->m_pLineH);
        reach += height * 0.5f;
        y += height;
        MakeTreeLine(child, reach, r, g, b);
    }
}

void CPanelControlTree::SelectOff(CPanelControlTree* tree) {
    if (!tree) return;
    for (CPanelControlTree* child : tree->m_vecChildTree) {
        child->SetSelect(false);
        SelectOff(child);
    }
}

// Dims the cover and leaves the toggle and window alone; a later SetSelect puts the opacity back
// to 255.
void CPanelControlTree::SetSelectAlpha(bool select) {
    if (m_pSelectCover) {
        m_pSelectCover->setVisible(select);
        m_pSelectCover->setOpacity(100);
    }
    m_bSelect = select;
}

// False means found, and stops the walk with y at the target's lower edge; true means the subtree
// was passed without meeting it.
bool CPanelControlTree::GetPanelHeight(CPanelControlTree* tree, CPanelControlTree* target, float& y) {
    if (!tree) return true;
    for (CPanelControlTree* child : tree->m_vecChildTree) {
        y -= child->getContentSize().height;
        if (child == target || !GetPanelHeight(child, target, y)) return false;
    }
    return true;
}

void CPanelControlTree::ChangeScrollPosition(CListControl* list, CPanelControlTree* root, CPanelControlTree* target,
                                             bool useParent, bool animate) {
    if (!root || !target) return;
    float y = root->getContentSize().height;
    if (useParent)
        if (auto* parent = dynamic_cast<CPanelControlTree*>(target->getParent()); parent && parent != root)
            target = parent;
    GetPanelHeight(root, target, y);
    CScrollControl* scroll = list ? list->GetScroll() : nullptr;
    CScrollViewEx* view = scroll ? scroll->GetScrollView() : nullptr;
    if (!view) return;
    const float viewHeight = view->getViewSize().height;
    const float rootHeight = root->getContentSize().height;
    // Brings the target's top to the view's top, but not past the end: view 200, target 40 and y
    // 300 give -140, while y 0 would give 160 and is held at 0. Content shorter than the view
    // stands at its top.
    const float offset = viewHeight < rootHeight ? std::min(0.0f, viewHeight - (target->getContentSize().height + y))
                                                 : viewHeight - rootHeight;
    view->setContentOffset(Vec2(0, offset), animate);
}

// Walking up and pushing to the front gives the tags from the top down, without the root's: A (3)
// holding B (7) yields 3, 7. Tags already in the deque stay behind them.
void CPanelControlTree::PushTreeTag(CPanelControlTree* root, CPanelControlTree* node, std::deque<int>* tags) {
    if (!tags) return;
    for (CPanelControlTree* at = node; at && at != root; at = dynamic_cast<CPanelControlTree*>(at->getParent()))
        tags->push_front(at->getTag());
}

// ---- Installed by the floor list.
void InstallPanelControlTree() {
    INSTALL_RTTI_CLASS(CPanelControlTree);
}

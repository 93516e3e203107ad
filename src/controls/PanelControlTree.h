#pragma once
#include <deque>
#include <string>
#include <vector>

#include "controls/PanelControl.h"

class CDrawLine;

// A list row that unfolds child rows below itself, so that a list shows a tree of entries. The tree's
// data are nodes: the tree child node of a panel has one child node per entry, whose tag is the entry's
// id and becomes the child panel's tag. Child panels are children of their parent panel and are laid
// out downwards from it (SetHeightSort), with connector lines drawn at their left (MakeTreeLine); the
// list's layout then places the top-level rows. Main thread only.
class CPanelControlTree : public CPanelControl {
    RTTI_DECLARE(CPanelControlTree)
public:
    static CRTTI* CreateObject();
    static CPanelControlTree* create();

    void SetTreeParent(plat::scene::Node* node) { m_pTreeParent = node; }
    void SetTreeChild(plat::scene::Node* node) { m_pTreeChild = node; }
    plat::scene::Node* GetTreeParent() const { return m_pTreeParent; }
    plat::scene::Node* GetTreeChild() const { return m_pTreeChild; }

    // One child panel per child entry, the k-th showing contents[k] (entries beyond the contents get
    // none); false, with nothing changed, when the tree child has no entries.
    bool OpenChildTree(CListControl* list, const plat::core::Vec2& position,
                       const std::vector<plat::scene::Node*>& contents, const std::string& back,
                       const std::string& cover, int coverZ);
    void CloseChildTree(CListControl* list);
    // Removes the branches beside this panel's (its parent's siblings for a third-level panel, its own
    // siblings for a second-level one), then lays the list out again.
    void CloseParentNoSelectTree(CListControl* list);
    bool IsCreateChildTree() const { return !m_vecChildTree.empty(); }
    const std::vector<CPanelControlTree*>& GetChildTree() const { return m_vecChildTree; }

    // Adds the heights of every panel below `tree` to the size's height.
    static void SetTotalContentSize(CPanelControlTree* tree, plat::core::Size& size);
    // Each child c, in order: y -= c's height, c at y - base (relative to its parent), then its own
    // children from y.
    static void SetHeightSort(CPanelControlTree* tree, float& y, float base);
    static void MakeTreeLine(CPanelControlTree* tree, float& y, int r, int g, int b);
    static void SelectOff(CPanelControlTree* tree);
    // The cover at opacity 100; the toggle is not touched.
    void SetSelectAlpha(bool select);
    // Depth first below `tree`, lowering y by each panel's height up to and including `target`: false
    // when the target was met, true when not.
    static bool GetPanelHeight(CPanelControlTree* tree, CPanelControlTree* target, float& y);
    static void ChangeScrollPosition(CListControl* list, CPanelControlTree* root, CPanelControlTree* target,
                                     bool useParent, bool animate);
    // The tags from below `root` down to `node`, in that order, at the front of `tags`.
    static void PushTreeTag(CPanelControlTree* root, CPanelControlTree* node, std::deque<int>* tags);

    CDrawLine* GetLineV() const { return m_pLineV; }
    CDrawLine* GetLineH() const { return m_pLineH; }

protected:
    ~CPanelControlTree() override = default;

private:
    plat::scene::Node* m_pTreeParent = nullptr;
    plat::scene::Node* m_pTreeChild = nullptr;
    CDrawLine* m_pLineV = nullptr;
    CDrawLine* m_pLineH = nullptr;
    std::vector<CPanelControlTree*> m_vecChildTree; // children of this panel
};

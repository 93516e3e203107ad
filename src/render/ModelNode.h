#pragma once
#include <functional>
#include <vector>

#include "render/AniSpritePack.h"

// A node that draws one model of the model catalogue in a motion: the model's sprite pack, playing by
// itself from its first section. So far only sprite packs (studio scenes and skeletons draw their
// generic frame), and one node per label: the label's first source name.
class CModelNode : public CAniSpritePack {
public:
    // Makes the nodes of the catalogue's label (type, index, motion) and appends them to `nodes`: none
    // when `skipFirst` is set or the label has no loadable pack, else one. Each is scaled by the label's
    // scale; its pack records type, index and motion. Returns how many were made.
    static int CreateModelNodes(std::vector<CModelNode*>& nodes, int type, int index, int motion,
                                int direction, bool skipFirst);
    static CModelNode* create();

    // Called once when the node's one-shot section ends (a looping section never ends). The node itself
    // stays where it is: what ends is up to the handler.
    void SetEndHandler(std::function<void()> handler);
    CSprPack* GetSprPack() const { return GetSpritePack(); }

    CModelNode() = default;

private:
    std::function<void()> m_fnEnd;
};

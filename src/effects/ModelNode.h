#pragma once
#include <functional>
#include <string>
#include <vector>

#include "platform/scene/node.h"

class CSprPack;

// The node through which the game shows one model, whatever its file kind: an animated sprite pack
// (".bin"), a studio scene of the engine's scene editor (".csb", played by CStudioNode) or a skeleton
// (".json" with its ".atlas"). Each node has one sprite pack (the images of a ".bin" model, or the
// frame-info pack of a scene or skeleton model: a copy of "sprite/format.bin" with the model's ".info"
// file applied, kept in the pack registry under "sprite/<file name>"), one end handler and the tag 104.
// A motion of the model catalogue may name several files (a comma-separated list): each becomes its own
// node.
class CModelNode : public plat::scene::Node {
public:
    static constexpr int kTag = 104;
    enum { kSpritePack = 0, kStudio = 1, kSkeleton = 2 };

    // `name` is a file name under the sprite folder; a sprite pack is named without ".bin". `pack`, when
    // given, is the model's pack (the first file of a catalogue motion). Autoreleased.
    static CModelNode* CreateModelNode(const std::string& name, int direction, CSprPack* pack);
    // The catalogue's (type, index, motion): its pack and full name, scaled by its label.
    static CModelNode* CreateModelNode(int type, int index, int motion, int direction, bool unused);
    // Appends a node for each file of the motion (after the first with `skipFirst`); the size of `out`.
    // `namedFiles`, when given, tells whether the catalogue's list named any file to make a node of:
    // when it did not, the same catalogue gives no nodes however often it is asked.
    static int CreateModelNodes(std::vector<CModelNode*>& out, int type, int index, int motion, int direction,
                                bool skipFirst, bool* namedFiles = nullptr);
    // The file kind a name stands for.
    static int KindOf(const std::string& name);

    // Called when the model's animation ends: a one-shot pack at its end, a scene or skeleton with a
    // duration at each completed loop.
    void SetEndHandler(std::function<void()> handler) { m_endHandler = std::move(handler); }
    CSprPack* GetSprPack() const { return m_sprPack; }
    int GetModelType() const { return m_modelType; }

    CModelNode() = default;
    ~CModelNode() override;

private:
    void SetPack(CSprPack* pack);
    void BuildSpritePack(const std::string& name, int direction, CSprPack* pack);
    void BuildScene(const std::string& name, CSprPack* pack);
    void CallEnd() {
        if (m_endHandler) m_endHandler();
    }

    CSprPack* m_sprPack = nullptr; // retained
    int m_modelType = kSpritePack;
    std::function<void()> m_endHandler;
};

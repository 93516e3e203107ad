#pragma once
#include <string>

#include "platform/scene/node.h"

namespace plat::scene {
class ActionTimeline;
}

// An animation made in the engine's scene editor: the node tree and the timeline of one compiled editor
// file (".csb"), both loaded through the engine's loader; Play runs the timeline on the tree. A file that
// cannot be read gives an empty studio node: nothing is drawn and Play does nothing.
class CStudioNode : public plat::scene::Node {
public:
    // Null only when the node itself cannot be initialised.
    static CStudioNode* Create(const std::string& file);
    // The node's own initialisation; then the tree and the timeline of the file (each null when the file
    // cannot be read).
    bool Init(const std::string& file);
    // Plays frames 0 to int(seconds x 60) of the timeline on the tree, looping when asked; nothing without
    // a tree or a timeline.
    void Play(bool loop, float seconds);

    plat::scene::Node* GetLoadedNode() const { return m_pNode; }
    plat::scene::ActionTimeline* GetTimeline() const { return m_pTimeline; }

    CStudioNode() = default;
    ~CStudioNode() override;

private:
    plat::scene::Node* m_pNode = nullptr;
    // Held by the node: the loader's timeline is autoreleased and would be gone by the time Play runs it.
    plat::scene::ActionTimeline* m_pTimeline = nullptr;
};

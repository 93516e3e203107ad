/*
 * Loads an editor file's node tree and timeline and plays the one on the other. Create runs Init
 * and then attaches the tree as a child, which keeps it alive; the timeline is held by a reference
 * of its own.
 */
#include "ui/StudioNode.h"

#include "platform/scene/editor_loader.h"

CStudioNode* CStudioNode::Create(const std::string& file) {
    auto* node = new CStudioNode();
    if (!node->Init(file)) {
        node->release();
        return nullptr;
    }
    if (node->m_pNode) node->addChild(node->m_pNode);
    node->autorelease();
    return node;
}

CStudioNode::~CStudioNode() {
    if (m_pTimeline) m_pTimeline->release();
}

bool CStudioNode::Init(const std::string& file) {
    if (!plat::scene::Node::init()) return false;
    m_pNode = plat::scene::CSLoader::createNode(file);
    plat::scene::ActionTimeline* timeline = plat::scene::CSLoader::createTimeline(file);
    // Retained before the old one is released, so a loader that returned the same timeline twice
    // would not lose it.
    if (timeline) timeline->retain();
    if (m_pTimeline) m_pTimeline->release();
    m_pTimeline = timeline;
    return true;
}

void CStudioNode::Play(bool loop, float seconds) {
    if (!m_pNode || !m_pTimeline) return;
    // Played again, the timeline starts over instead of running twice.
    m_pNode->stopAction(m_pTimeline);
    m_pNode->runAction(m_pTimeline);
    // The fraction is cut off: at 60 frames a second, 0.99 s gives 59.4 and so frame 59.
    const int end = static_cast<int>(seconds * plat::scene::ActionTimeline::kFramesPerSecond);
    m_pTimeline->gotoFrameAndPlay(0, end, loop);
    m_pTimeline->setDuration(end);
}

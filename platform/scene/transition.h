#pragma once
#include "platform/scene/create.h"
#include "platform/scene/scene.h"

// Scene transitions. A transition is a scene that the director runs in place of the new one: while it
// plays it keeps both the outgoing scene (the one running when it was made) and the incoming scene
// entered and draws them, the outgoing first; touches are held off (the event dispatcher is switched
// off); after its duration it hands over to the incoming scene, which the director then runs without
// entering it again, and lets the outgoing one go. The stand-in records the effect's kind by class and
// does not draw the effect itself.
namespace plat::scene {

class TransitionScene : public Scene {
public:
    static TransitionScene* create(float duration, Scene* scene);
    // Null scene: false.
    virtual bool initWithDuration(float duration, Scene* scene);

    float getDuration() const { return m_duration; }
    Scene* getInScene() const { return m_in; }
    Scene* getOutScene() const { return m_out; }
    // Hands over to the incoming scene now (the director switches in its next frame).
    virtual void finish();
    bool isFinished() const { return m_finished; }

    void onEnter() override;
    void onExit() override;
    using Node::visit;
    void visit(Renderer* renderer, const AffineTransform& parentTransform, uint32_t parentFlags) override;
    std::string describe() const override;

    ~TransitionScene() override;

private:
    Scene* m_in = nullptr;  // held once
    Scene* m_out = nullptr; // held once; null when nothing ran before
    float m_duration = 0;
    bool m_finished = false;
};

// The kinds: each is a class of its own made with create(duration, scene).
template <class Self> class TransitionKind : public TransitionScene {
public:
    static Self* create(float duration, Scene* scene) {
        return createWith<Self>([&](Self* t) { return t->initWithDuration(duration, scene); });
    }
};

class TransitionJumpZoom : public TransitionKind<TransitionJumpZoom> {};
class TransitionProgressRadialCCW : public TransitionKind<TransitionProgressRadialCCW> {};
class TransitionProgressRadialCW : public TransitionKind<TransitionProgressRadialCW> {};
class TransitionProgressHorizontal : public TransitionKind<TransitionProgressHorizontal> {};
class TransitionProgressVertical : public TransitionKind<TransitionProgressVertical> {};
class TransitionProgressInOut : public TransitionKind<TransitionProgressInOut> {};
class TransitionProgressOutIn : public TransitionKind<TransitionProgressOutIn> {};
class TransitionCrossFade : public TransitionKind<TransitionCrossFade> {};
class TransitionFadeTR : public TransitionKind<TransitionFadeTR> {};
class TransitionFadeBL : public TransitionKind<TransitionFadeBL> {};
class TransitionFadeUp : public TransitionKind<TransitionFadeUp> {};
class TransitionFadeDown : public TransitionKind<TransitionFadeDown> {};
class TransitionTurnOffTiles : public TransitionKind<TransitionTurnOffTiles> {};
class TransitionSplitRows : public TransitionKind<TransitionSplitRows> {};
class TransitionSplitCols : public TransitionKind<TransitionSplitCols> {};
class TransitionShrinkGrow : public TransitionKind<TransitionShrinkGrow> {};
class TransitionRotoZoom : public TransitionKind<TransitionRotoZoom> {};
class TransitionMoveInL : public TransitionKind<TransitionMoveInL> {};
class TransitionMoveInR : public TransitionKind<TransitionMoveInR> {};
class TransitionMoveInT : public TransitionKind<TransitionMoveInT> {};
class TransitionMoveInB : public TransitionKind<TransitionMoveInB> {};
class TransitionSlideInL : public TransitionKind<TransitionSlideInL> {};
class TransitionSlideInR : public TransitionKind<TransitionSlideInR> {};
class TransitionSlideInT : public TransitionKind<TransitionSlideInT> {};
class TransitionSlideInB : public TransitionKind<TransitionSlideInB> {};

// A fade through a colour (black unless given).
class TransitionFade : public TransitionScene {
public:
    static TransitionFade* create(float duration, Scene* scene);
    static TransitionFade* create(float duration, Scene* scene, const Color3B& color);
    using TransitionScene::initWithDuration; // the other overloads stay callable
    bool initWithDuration(float duration, Scene* scene, const Color3B& color);
    const Color3B& getColor() const { return m_fadeColor; }
    std::string describe() const override;

private:
    Color3B m_fadeColor{0, 0, 0};
};

// A page turning over the outgoing scene, or back over it. It draws with the depth test, which it
// switches on as it starts and leaves on.
class TransitionPageTurn : public TransitionScene {
public:
    static TransitionPageTurn* create(float duration, Scene* scene, bool backwards);
    using TransitionScene::initWithDuration; // the other overloads stay callable
    bool initWithDuration(float duration, Scene* scene, bool backwards);
    bool isBackwards() const { return m_backwards; }
    void onEnter() override;
    std::string describe() const override;

private:
    bool m_backwards = false;
};

} // namespace plat::scene

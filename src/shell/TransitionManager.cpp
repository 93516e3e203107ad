/*
 * Turns a transition number into a scene made by one of the engine's transition factories. The
 * depth test is state shared through the director: createTransition switches it off for each
 * request, and the two page-turn factories switch it on again, because a page turn bends its page
 * in depth. Nothing here runs the transition; the caller gets it back, or null for an unknown
 * number.
 */
#include "shell/TransitionManager.h"

#include <new>

#include "core/LogText.h"
#include "core/Singleton.h"
#include "platform/scene/director.h"
#include "platform/scene/transition.h"

using namespace plat::scene;

CTransitionManager* CTransitionManager::m_pInstance = nullptr;

TransitionScene* FadeWhiteTransition::create(float duration, Scene* scene) {
    // The colour is what the fade passes through at its midpoint; kind 17 leaves it out and gets
    // the engine's black.
    return TransitionFade::create(duration, scene, Color3B(255, 255, 255));
}

TransitionScene* PageTransitionForward::create(float duration, Scene* scene) {
    Director::getInstance()->setDepthTest(true);
    // The last argument is the engine's "backwards" flag, the one difference from the backward
    // page turn.
    return TransitionPageTurn::create(duration, scene, false);
}

TransitionScene* PageTransitionBackward::create(float duration, Scene* scene) {
    Director::getInstance()->setDepthTest(true);
    return TransitionPageTurn::create(duration, scene, true);
}

IMPLEMENT_SINGLETON(CTransitionManager)

TransitionScene* CTransitionManager::createTransition(int kind, float duration, Scene* scene) {
    // Has to run before the switch, since kinds 8 and 9 turn the test on inside their case.
    // Without it a cross-fade asked for after a page turn would still run with the test on. An
    // unknown kind switches it off too.
    Director::getInstance()->setDepthTest(false);
    switch (kind) {
    case 0: return TransitionJumpZoom::create(duration, scene);
    case 1: return TransitionProgressRadialCCW::create(duration, scene);
    case 2: return TransitionProgressRadialCW::create(duration, scene);
    case 3: return TransitionProgressHorizontal::create(duration, scene);
    case 4: return TransitionProgressVertical::create(duration, scene);
    case 5: return TransitionProgressInOut::create(duration, scene);
    case 6: return TransitionProgressOutIn::create(duration, scene);
    case 7: return TransitionCrossFade::create(duration, scene);
    case 8: return PageTransitionForward::create(duration, scene);
    case 9: return PageTransitionBackward::create(duration, scene);
    case 10: return TransitionFadeTR::create(duration, scene);
    case 11: return TransitionFadeBL::create(duration, scene);
    case 12: return TransitionFadeUp::create(duration, scene);
    case 13: return TransitionFadeDown::create(duration, scene);
    case 14: return TransitionTurnOffTiles::create(duration, scene);
    case 15: return TransitionSplitRows::create(duration, scene);
    case 16: return TransitionSplitCols::create(duration, scene);
    case 17: return TransitionFade::create(duration, scene);
    case 18: return FadeWhiteTransition::create(duration, scene);
    // The numbers jump from 18 to 31, so a kind such as 25 falls to the default.
    case 31: return TransitionShrinkGrow::create(duration, scene);
    case 32: return TransitionRotoZoom::create(duration, scene);
    case 33: return TransitionMoveInL::create(duration, scene);
    case 34: return TransitionMoveInR::create(duration, scene);
    case 35: return TransitionMoveInT::create(duration, scene);
    case 36: return TransitionMoveInB::create(duration, scene);
    case 37: return TransitionSlideInL::create(duration, scene);
    case 38: return TransitionSlideInR::create(duration, scene);
    case 39: return TransitionSlideInT::create(duration, scene);
    case 40: return TransitionSlideInB::create(duration, scene);
    default: CLogText::LogMobile(plat::core::kInfo, "no scene transition of kind %d", kind); return nullptr;
    }
}

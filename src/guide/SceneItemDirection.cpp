/*
 * Plays a scripted gate opening on one layer, whose children are a fixed list of pictures. SetItem
 * builds that list and its sprites and starts the wait; when it runs out, Begin shows the opening
 * pictures and runs one action sequence on the gate layer. That sequence is the master clock:
 * between its zooms it calls the step methods, which find their pictures by place in the list. The
 * last step starts the final ray's own sequence, and that one raises the end flag, 14.2 s after
 * Begin.
 */
#include "guide/SceneItemDirection.h"

#include <new>

#include "platform/scene/actions.h"
#include "platform/scene/create.h"
#include "platform/scene/grid.h"
#include "platform/scene/layer.h"
#include "platform/scene/progress_timer.h"
#include "platform/scene/sprite.h"
#include "shell/Resolution.h"

using plat::core::Size;
using plat::core::Vec2;
using plat::scene::CallFuncN;
using plat::scene::DelayTime;
using plat::scene::Node;
using plat::scene::Sequence;

RTTI_IMPLEMENT(CSceneItemDirection, CSceneItem, &CSceneItemDirection::CreateObject, nullptr)

namespace {

// Place of this picture in the list SetItem builds; reordering that list means changing this too.
constexpr int kLavaLayer = 1;
constexpr float kLowered = 212.0f * CSceneItemDirection::kScaleRate; // 84.8

// The timeline's steps keep the item alive across themselves.
template <class F> CallFuncN* Step(CSceneItemDirection* item, F step) {
    // The callback captures the item as a bare pointer and takes a reference just for the call. A
    // reference held for the callback's whole life would form a cycle, since the item's own gate
    // layer runs the action.
    return CallFuncN::create([item, step](Node*) {
        item->retain();
        (item->*step)();
        item->release();
    });
}

} // namespace

CSceneItemDirection* CSceneItemDirection::create() {
    return plat::scene::createWith<CSceneItemDirection>([](CSceneItemDirection* item) { return item->init(); });
}

CRTTI* CSceneItemDirection::CreateObject() {
    // Allocates without calling init, unlike create(); a failed allocation gives null instead of
    // throwing.
    return new (std::nothrow) CSceneItemDirection;
}

bool CSceneItemDirection::init() {
    return CSceneItem::init();
}

// Appends one row, so the order of calls fixes each picture's index. The sprite pointer is filled
// in later by AddData.
void CSceneItemDirection::SetDataInfo(const std::string& file, bool lowered, int door, bool shown, int drift,
                                      bool ray) {
    SCENE_UNIT_DIRECTION layer;
    layer.m_strImage = file;
    layer.m_bLowered = lowered;
    layer.m_nDoor = door;
    layer.m_bShown = shown;
    layer.m_nDrift = drift;
    layer.m_bRay = ray;
    m_vecLayer.push_back(layer);
}

void CSceneItemDirection::SetItem(scene_unit* unit) {
    // With no unit nothing is built and no wait starts, so Begin is never scheduled from here.
    if (!unit) return;
    if (!m_pGateLayer) {
        m_pGateLayer = plat::scene::Layer::create();
        addChild(m_pGateLayer);
    }
    m_pGateLayer->setContentSize(g_uiResolution.GetSize());
    m_pGateLayer->setPosition(0, 93.2533f);
    // The anchor is a fraction of the content size set above, and is the point the gate zooms
    // about until ChangeCenter moves it.
    m_pGateLayer->setAnchorPoint(Vec2(0.5f, 0.358667f));
    m_pGateLayer->setScale((m_fBaseScale + 0.2f) * m_fScaleRate);

    m_vecLayer.clear();
    // The order matters. Index 1 is kLavaLayer, SetShowMark takes 2 and 3, and ChangeDoor walks
    // from 0 and stops at the right door, 5, so the ray, background and fog rows must stay behind
    // the doors.
    SetDataInfo("2_intro_gate.png", true, 0, true, 0, false);
    SetDataInfo("3_intro_gate_magic_s_line.png", true, 0, false, 0, false);
    SetDataInfo("5_intro_gate_magic_s_alllight.png", true, 0, false, 0, false);
    SetDataInfo("4_intro_gate_magic_s_text.png", true, 0, false, 0, false);
    SetDataInfo("7_intro_open_gate_l.png", true, 1, false, 0, false);
    SetDataInfo("8_intro_open_gate_r.png", true, 2, false, 0, false);
    SetDataInfo("6_intro_open_ray.png", true, 0, false, 0, true);
    SetDataInfo("1_intro_bkg.png", false, 0, true, 0, false);
    SetDataInfo("0_intro_fog.png", true, 0, true, 1, false);
    SetDataInfo("0_intro_fog.png", true, 0, true, 2, false);
    AddData();
    m_Unit = *unit;
    SetTime(m_pGateLayer, m_Unit.m_fStartTime);
}

void CSceneItemDirection::AddData() {
    const Vec2 centre = g_uiResolution.GetCenter();
    for (size_t i = 0; i < m_vecLayer.size(); ++i) {
        SCENE_UNIT_DIRECTION& layer = m_vecLayer[i];
        plat::scene::Sprite* picture = GetMakeSprtRootPath(layer.m_strImage);
        layer.m_pPicture = picture;
        // A missing image keeps its row, so the tags of the other pictures still equal their
        // indices, which SetAniPlay relies on.
        if (!picture) continue;
        picture->setTag(static_cast<int>(i));
        picture->setOpacity(0);
        const Size size = picture->getContentSize();
        float x = 0, y = layer.m_bLowered ? -kLowered : 0;
        // Pictures arrive with anchor (0, 0), so centre minus half the size centres them. The
        // other cases shift that point to suit their new anchor. For doors 200 wide, the left one
        // lands at centre.x - 100 - 100 with its left edge there, the right one at centre.x - 100
        // + 300 with its right edge there, so both end at centre.x.
        if (layer.m_nDoor == 1) {
            // Hinged at its left edge.
            y += size.height / 2;
            x = -size.width / 2;
            picture->setAnchorPoint(Vec2(0, 0.5f));
        } else if (layer.m_nDoor == 2) {
            // Hinged at its right edge: the two panels meet at the centre.
            y += size.height / 2;
            x = -size.width / 2 + 2 * size.width;
            picture->setAnchorPoint(Vec2(1, 0.5f));
        } else if (layer.m_bRay) {
            y += size.height / 2;
            x += size.width / 2;
            picture->setAnchorPoint(Vec2(0.5f, 0.5f));
        }
        const Vec2 at(centre.x - size.width / 2 + x, centre.y - size.height / 2 + y);
        picture->setPosition(at);
        m_pGateLayer->addChild(picture);
        // The timer redraws this picture as a bar at the same place and anchor. It sits in a grid
        // node of its own so that the shake bends it and not the rest of the gate.
        if (static_cast<int>(i) == kLavaLayer) {
            m_pGrid = plat::scene::NodeGrid::create();
            m_pGateLayer->addChild(m_pGrid);
            m_pProgress = plat::scene::ProgressTimer::create(picture);
            if (m_pProgress) {
                m_pProgress->setPosition(at);
                m_pProgress->setAnchorPoint(Vec2(0, 0));
                m_pProgress->setType(plat::scene::ProgressTimer::Type::BAR);
                m_pProgress->setOpacity(0);
                m_pGrid->addChild(m_pProgress);
            }
        }
    }
    SetLastRay();
}

void CSceneItemDirection::SetLastRay() {
    // Kept outside the list, so the loops over the rows never touch it; it stays transparent until
    // ActionLastRay.
    m_pLastRay = GetMakeSprtRootPath("6_intro_open_ray.png");
    if (!m_pLastRay) return;
    const Vec2 centre = g_uiResolution.GetCenter();
    const Size size = m_pLastRay->getContentSize();
    m_pLastRay->setOpacity(0);
    m_pLastRay->setPosition(centre.x - size.width / 2, centre.y - size.height / 2);
    m_pGateLayer->addChild(m_pLastRay);
    m_pLastRay->setAnchorPoint(Vec2(0.5f, 0.5f));
    m_pLastRay->setScale(10);
}

void CSceneItemDirection::Begin(Node*) {
    for (const SCENE_UNIT_DIRECTION& layer : m_vecLayer)
        if (layer.m_bShown && layer.m_pPicture) SetAniPlay(layer.m_pPicture);
    if (!m_pGateLayer) return;
    // Counted from Begin: SetFlowLava at 4 s, SetShowMark at 7 s, ChangeCenter at 8.8 s,
    // ChangeDoor at 10 s, ActionLastRay at 13 s. Changing one duration shifts all later steps,
    // while the actions the steps start on other nodes keep their own length.
    m_pGateLayer->runAction(Sequence::create(
        {plat::scene::ScaleTo::create(3.0f, m_fBaseScale * 0.6f), DelayTime::create(1.0f),
         Step(this, &CSceneItemDirection::SetFlowLava), DelayTime::create(3.0f),
         Step(this, &CSceneItemDirection::SetShowMark), DelayTime::create(1.8f),
         Step(this, &CSceneItemDirection::ChangeCenter), plat::scene::ScaleTo::create(0.5f, m_fBaseScale * 0.88f),
         DelayTime::create(0.7f), Step(this, &CSceneItemDirection::ChangeDoor), DelayTime::create(3.0f),
         Step(this, &CSceneItemDirection::ActionLastRay)}));
}

void CSceneItemDirection::SetAniPlay(Node* picture) {
    if (!picture) return;
    picture->stopAllActions();
    const int index = picture->getTag();
    if (index < 0 || index >= static_cast<int>(m_vecLayer.size())) return;
    const SCENE_UNIT_DIRECTION& layer = m_vecLayer[static_cast<size_t>(index)];
    picture->setVisible(true);
    picture->setOpacity(255);
    if (layer.m_nDrift == 0) return;
    // The two fog rows share an image and part in opposite directions; the zero-length fade then
    // hides each at once.
    const float by = layer.m_nDrift == 1 ? -2000.0f : 2000.0f;
    picture->runAction(
        Sequence::create(plat::scene::MoveBy::create(4.0f, Vec2(by, 0)), plat::scene::FadeOut::create(0), nullptr));
}

void CSceneItemDirection::SetFlowLava() {
    if (m_vecLayer.size() <= static_cast<size_t>(kLavaLayer)) return;
    plat::scene::Sprite* line = m_vecLayer[kLavaLayer].m_pPicture;
    if (!line || !m_pProgress) return;
    // The full picture must go, or it would show behind the partly filled bar.
    line->setVisible(false);
    line->stopAllActions();
    // A change rate of (0, 1) keeps the full width and grows the height alone, from the midpoint's
    // edge at the top downwards.
    m_pProgress->setMidpoint(Vec2(0, 1));
    m_pProgress->setBarChangeRate(Vec2(0, 1));
    m_pProgress->runAction(plat::scene::ProgressTo::create(3.0f, 100));
    // Starting at 4 s, the 6 s shake outlasts the 3 s fill and runs out as ChangeDoor removes the
    // grid at 10 s.
    if (m_pGrid)
        if (plat::scene::Shaky3D* shake = plat::scene::Shaky3D::create(6.0f, Size(1, 1), 1, false))
            m_pGrid->runAction(shake);
    m_pProgress->setOpacity(255);
}

void CSceneItemDirection::SetShowMark() {
    for (size_t i : {size_t(2), size_t(3)}) {
        if (i >= m_vecLayer.size() || !m_vecLayer[i].m_pPicture) break;
        // Called at 7 s, the fade runs from 7.8 s to 8.8 s, so both pictures are fully lit when
        // ChangeCenter begins the next zoom.
        m_vecLayer[i].m_pPicture->runAction(Sequence::create(DelayTime::create(0.8f), plat::scene::FadeIn::create(1.0f),
                                                             DelayTime::create(3.0f), nullptr));
    }
}

void CSceneItemDirection::ChangeCenter() {
    if (!m_pGateLayer) return;
    // Runs before the 0.5 s zoom in Begin's sequence, so that zoom already works about the new
    // point.
    m_pGateLayer->setPositionY(175 * m_fScaleRate);
    m_pGateLayer->setAnchorPoint(Vec2(0.5f, 0.233333f));
}

void CSceneItemDirection::ChangeDoor() {
    if (m_pProgress) {
        m_pProgress->stopAllActions();
        m_pProgress->setVisible(false);
        if (m_pGrid) {
            m_pGrid->removeChild(m_pProgress, true);
            m_pGateLayer->removeChild(m_pGrid, true);
            // Removal may free both nodes, so the pointers are cleared; a later SetFlowLava then
            // returns early.
            m_pProgress = nullptr;
            m_pGrid = nullptr;
        }
    }
    for (const SCENE_UNIT_DIRECTION& layer : m_vecLayer) {
        plat::scene::Sprite* picture = layer.m_pPicture;
        if (!picture) break;
        // The doors have been transparent until now; they appear in the same step that hides the
        // closed gate's pictures, then wait 1 s before swinging.
        picture->setOpacity(255);
        if (layer.m_nDoor == 1) {
            picture->runAction(Sequence::create(
                DelayTime::create(1.0f), plat::scene::RotateBy::create(3.5f, plat::scene::Vec3(0, 80, 0)), nullptr));
        } else if (layer.m_nDoor == 2) {
            picture->runAction(Sequence::create(
                DelayTime::create(1.0f), plat::scene::RotateBy::create(3.5f, plat::scene::Vec3(0, -80, 0)), nullptr));
            // Stopping at the right door leaves the rows behind it alone, so the background stays
            // visible through the opening.
            break;
        } else {
            picture->stopAllActions();
            picture->setVisible(false);
        }
    }
    for (const SCENE_UNIT_DIRECTION& layer : m_vecLayer) {
        // The ray fades in while the doors still wait, then stretches to 40 times its width at its
        // plain height.
        if (!layer.m_bRay) continue;
        if (layer.m_pPicture)
            layer.m_pPicture->runAction(Sequence::create(plat::scene::FadeIn::create(1.5f),
                                                         plat::scene::ScaleTo::create(3.0f, 40, 1), nullptr));
        break;
    }
}

void CSceneItemDirection::ActionLastRay() {
    if (!m_pLastRay) return;
    m_pLastRay->setOpacity(0);
    m_pLastRay->setScale(10);
    m_pLastRay->stopAllActions();
    m_pLastRay->runAction(Sequence::create(plat::scene::FadeIn::create(0.2f), plat::scene::ScaleTo::create(1.0f, 200),
                                           CallFuncN::create([this](Node* node) {
                                               // This callback does not go through Step, so it
                                               // holds the item across Close itself.
                                               retain();
                                               Close(node);
                                               release();
                                           }),
                                           nullptr));
}

void CSceneItemDirection::Close(Node*) {
    // Raises the flag and frees nothing, so the nodes outlive the action that is calling; the
    // player drops the item later.
    SetIsEnd(true);
}

// ---- Installed by the floor list.
void InstallSceneItemDirection() {
    INSTALL_RTTI_CLASS(CSceneItemDirection);
}

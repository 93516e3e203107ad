/*
 * Plays the items of a scripted cut scene: pictures with motions, sprite animations, slide shows,
 * rising text, music and typed text. SetItem takes a copy of the script's unit, builds the nodes
 * and, except for rising text, puts off Begin until the unit's start time. Begin starts the show,
 * and Close reports the end through SetIsEnd or, for a looping picture, arranges the next round.
 * Slides and music are timed by engine actions alone, while picture motions, sprite frames, rising
 * text and typing advance in OnUpdate with the frame time it is given.
 */
#include "guide/SceneItem.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <new>

#include "controls/ScrollControl.h"
#include "core/LogText.h"
#include "core/PrefixPath.h"
#include "core/ResourcePath.h"
#include "platform/files/file_utils.h"
#include "platform/scene/actions.h"
#include "platform/scene/create.h"
#include "platform/scene/layer.h"
#include "platform/scene/sprite.h"
#include "render/AniSpritePack.h"
#include "render/ModelManager2D.h"
#include "shell/Resolution.h"
#include "shell/SoundPlayer.h"
#include "ui/FactoryControl.h"
#include "ui/FileData.h"
#include "ui/Label.h"
#include "ui/ScrollViewEx.h"

using plat::core::Size;
using plat::core::Vec2;
using plat::scene::CallFuncN;
using plat::scene::DelayTime;
using plat::scene::FiniteTimeAction;
using plat::scene::Node;

RTTI_IMPLEMENT(CSceneItem, CBaseControl, &CSceneItem::CreateObject, nullptr)
RTTI_IMPLEMENT(CSceneItemAnimation, CSceneItem, &CSceneItemAnimation::CreateObject, nullptr)
RTTI_IMPLEMENT(CSceneItemCrossFade, CSceneItem, &CSceneItemCrossFade::CreateObject, nullptr)
RTTI_IMPLEMENT(CSceneItemScroll, CSceneItem, &CSceneItemScroll::CreateObject, nullptr)
RTTI_IMPLEMENT(CSceneItemSound, CSceneItem, &CSceneItemSound::CreateObject, nullptr)
RTTI_IMPLEMENT(CSceneItemTypeWriter, CSceneItem, &CSceneItemTypeWriter::CreateObject, nullptr)

namespace {

template <class T> T* CreateItem() {
    return plat::scene::createWith<T>([](T* item) { return item->init(); });
}

// A node's callback that keeps the item alive across it (the item may be dropped inside).
template <class T, class F> CallFuncN* Call(T* item, F step) {
    // The captured item pointer holds no reference between calls, so the action belongs on the
    // item or on a node inside it, as in the uses below.
    return CallFuncN::create([item, step](Node* node) {
        item->retain();
        (item->*step)(node);
        item->release();
    });
}

// Float frame times summed over a duration can fall a hair short of it: the engine's actions allow
// this much, and so do the motions that stand for them.
constexpr float kSlack = 1e-6f;

// A non-negative, finite span: a script's times may be anything.
float Span(float seconds) {
    // A time of -2, a NaN and an infinity all become 0, which makes the wait or motion instant.
    return std::isfinite(seconds) && seconds > 0 ? seconds : 0.0f;
}

// The whole file through the engine's file utility, cut at `limit` bytes; empty when it cannot be read.
std::string ReadText(const std::string& name, size_t limit) {
    if (name.empty()) return {};
    if (!IsSafeResourceName(name)) {
        CLogText::LogMobile(plat::core::kWarn, "cut scene: the text name \"%s\" is refused", name.c_str());
        return {};
    }
    int length = 0;
    std::unique_ptr<unsigned char[]> data = GetFileData(name, &length, true);
    if (!data || length <= 0) return {};
    // The limit counts bytes, so it can cut a three-byte character in two; the typing code clamps
    // its positions to the text's size for that reason.
    size_t size = static_cast<size_t>(length) < limit ? static_cast<size_t>(length) : limit;
    std::string text(reinterpret_cast<const char*>(data.get()), size);
    // The text ends at its first zero byte, as a C string would.
    if (size_t zero = text.find('\0'); zero != std::string::npos) text.resize(zero);
    return text;
}

} // namespace

// ---- picture ---------------------------------------------------------------------------------------

CSceneItem* CSceneItem::create() {
    return CreateItem<CSceneItem>();
}

// Unlike create(), this hands out an object that has not been through init() and is not
// autoreleased; null when memory runs out.
CRTTI* CSceneItem::CreateObject() {
    return new (std::nothrow) CSceneItem;
}

// A running motion list holds a reference on its node, which would outlive the item if it were not
// given back here.
CSceneItem::~CSceneItem() {
    EndMotion(m_LayerMotion);
    EndMotion(m_PictureMotion);
}

bool CSceneItem::init() {
    return CBaseControl::init();
}

plat::scene::Sprite* CSceneItem::GetMakeSprtRootPath(const std::string& file) {
    // Null for an empty name or an unresolved path. Callers must expect it: the picture item puts
    // an empty node in its place, the slide show skips the slide.
    if (file.empty()) return nullptr;
    const std::string path = MakePath(PrefixPath::gui + "/cutscene/" + file, true);
    if (path.empty()) return nullptr;
    return CFactoryControl::MakeSprite(path, Vec2(0, 0), Vec2(0, 0));
}

// Subclasses use this too, passing the node that carries the wait. Without a node nothing is
// scheduled.
void CSceneItem::SetTime(Node* node, float seconds) {
    if (!node) return;
    node->runAction(
        plat::scene::Sequence::create(DelayTime::create(Span(seconds)), Call(this, &CSceneItem::Begin), nullptr));
}

void CSceneItem::SetItem(scene_unit* unit) {
    if (!unit) return;
    if (!m_pLayer) {
        m_pLayer = plat::scene::Layer::create();
        addChild(m_pLayer);
    }
    Node* picture = GetMakeSprtRootPath(unit->m_strFile);
    if (!picture) {
        // Nothing to show: an empty stand-in keeps the unit's timing, so the item ends as scripted.
        CLogText::LogMobile(plat::core::kWarn, "cut scene: the picture \"%s\" is missing", unit->m_strFile.c_str());
        picture = Node::create();
    }
    // The picture starts invisible, and a FADEIN key is what brings it up. The tag lets MakeMotion
    // find it again under the layer.
    picture->setOpacity(0);
    picture->setTag(kPictureTag);
    m_pSprite = picture;
    m_pLayer->addChild(picture);

    const CResolution& hud = g_hudResolution;
    // Without the rate change, the script's scale and position are taken as they stand. With it,
    // m_fScaleFrom is not read and the position moves in by the left and bottom edges.
    if (!unit->m_bChangeRate) {
        m_pLayer->setScale(unit->m_fScaleFrom);
        m_pLayer->setPosition(unit->m_Position.m_fX, unit->m_Position.m_fY);
    } else {
        // Stretched over the visible area: the left edge counts once, the bottom edge twice.
        const Size size = picture->getContentSize();
        const float left = static_cast<float>(hud.GetLeft());
        const float bottom = static_cast<float>(hud.GetBottom());
        if (size.width > 0 && size.height > 0) {
            m_pLayer->setScaleX((size.width - left) / size.width);
            m_pLayer->setScaleY((size.height - 2 * bottom) / size.height);
        }
        m_pLayer->setPosition(unit->m_Position.m_fX + left, unit->m_Position.m_fY + bottom);
    }
    // The anchor is a fraction of the content size, here the HUD's. So a SCALE motion with anchor
    // 0.5, 0.5 grows the layer about the middle of a HUD-sized area, whatever the picture's size.
    m_pLayer->setAnchorPoint(Vec2(unit->m_fAnchorX, unit->m_fAnchorY));
    m_pLayer->setContentSize(Size(static_cast<float>(hud.GetWidth()), static_cast<float>(hud.GetHeight())));
    // Begin and Close run later and read this copy, so the caller's unit need not live that long.
    m_Unit = *unit;
    SetTime(m_pLayer, m_Unit.m_fStartTime);
}

void CSceneItem::Begin(Node*) {
    MakeMotion(m_Unit.m_vecMotion);
}

// Sorts the keys into two lists that run side by side: fades and delays on the picture, moves and
// scales on the layer. With FADEIN 1 s, MOVEIN 2 s, DELAY 2 s and FADEOUT 1 s, the picture fades
// in from 0 to 1, holds to 3 and is gone at 4, while the move runs from 0 to 2. A DELAY therefore
// does not hold back a move.
void CSceneItem::MakeMotion(const std::vector<std::string>& keys) {
    if (!m_pLayer) return;
    auto make = [](MotionStep::Kind kind, float seconds, float x = 0, float y = 0) {
        MotionStep step;
        step.kind = kind;
        step.duration = seconds;
        step.x = x;
        step.y = y;
        return step;
    };
    auto fade = [&make](float seconds, uint8_t opacity) {
        MotionStep step = make(MotionStep::kFade, seconds);
        step.opacity = opacity;
        return step;
    };
    std::vector<MotionStep> pictureList;
    std::vector<MotionStep> layerList;
    const unit_position& at = m_Unit.m_Position;
    // Key order is play order within a list, and a repeated key adds another step. MOVEIN takes
    // its numbers as a place to reach, MOVEOUT as a distance to go. Unknown keys are passed over,
    // and so is SCALE when its time is 0.
    for (const std::string& key : keys) {
        if (key == "FADEIN")
            pictureList.push_back(fade(Span(m_Unit.m_fFadeIn), 255));
        else if (key == "FADEOUT")
            pictureList.push_back(fade(Span(m_Unit.m_fFadeOut), 0));
        else if (key == "DELAY")
            pictureList.push_back(make(MotionStep::kDelay, Span(m_Unit.m_fDelay)));
        else if (key == "MOVEIN")
            layerList.push_back(make(MotionStep::kMoveTo, Span(at.m_fMoveTime), at.m_fMoveX, at.m_fMoveY));
        else if (key == "MOVEOUT")
            layerList.push_back(make(MotionStep::kMoveBy, Span(at.m_fMoveTime), at.m_fMoveX, at.m_fMoveY));
        else if (key == "SCALE" && m_Unit.m_fScaleTime != 0)
            layerList.push_back(
                make(MotionStep::kScaleTo, Span(m_Unit.m_fScaleTime), m_Unit.m_fScaleTo, m_Unit.m_fScaleTo));
    }
    // The close step is added even when no key matched, so the picture's list is never empty and
    // the item still comes to its Close. The layer's list has no such step and is cut short if it
    // is the longer one.
    pictureList.push_back(make(MotionStep::kClose, 0));
    RunMotion(m_LayerMotion, m_pLayer, std::move(layerList));
    RunMotion(m_PictureMotion, m_pLayer->getChildByTag(kPictureTag), std::move(pictureList));
    // Actions made now would first step in the engine's next pass over the actions: the lists step from
    // the player's first frame after that pass, which this instant action marks.
    m_bMotionDue = false;
    if (m_LayerMotion.node || m_PictureMotion.node)
        runAction(CallFuncN::create([this](Node*) { m_bMotionDue = true; }));
}

// Replaces whatever the list was running. An empty list leaves node null, which is how OnUpdate
// knows that there is nothing to step.
void CSceneItem::RunMotion(MotionList& list, Node* node, std::vector<MotionStep>&& steps) {
    EndMotion(list);
    if (!node || steps.empty()) return;
    list.steps = std::move(steps);
    float total = 0;
    // Lays the steps end to end: durations 1, 2 and 1 become 0 to 1, 1 to 3 and 3 to 4, with a
    // total of 4.
    for (MotionStep& step : list.steps) {
        step.end = total += step.duration;
        step.start = step.end - step.duration;
    }
    list.total = std::max(0.0f, total);
    list.elapsed = 0;
    // This points into the vector's storage, so steps must not grow or shrink while the list runs.
    list.step = list.steps.data();
    list.single = list.steps.size() == 1;
    list.started = list.single;
    node->retain();
    list.node = node;
    // A single step is an action of its own, which starts as it is run; in a sequence each step starts
    // in the frame it is reached.
    if (list.single) StartStep(*list.step, node);
}

// A null node is the sole mark of an ended list; the steps stay where they are. The pointer is
// cleared before the release, so whatever the release sets off sees the list as ended, and a
// second call does nothing.
void CSceneItem::EndMotion(MotionList& list) {
    if (Node* node = list.node) {
        list.node = nullptr;
        node->release();
    }
}

// Takes the node's state at the moment the step begins, so a FADEOUT starts from the opacity the
// step before it left. Calling this for a step not yet reached would fix the wrong start.
void CSceneItem::StartStep(MotionStep& step, Node* node) {
    switch (step.kind) {
    case MotionStep::kFade: step.fromOpacity = node->getOpacity(); break;
    case MotionStep::kMoveTo:
    case MotionStep::kMoveBy: {
        const Vec2 p = node->getPosition();
        step.lastX = step.startX = p.x;
        step.lastY = step.startY = p.y;
        // From x 100, a move to 300 has a delta of 200, a move by 300 a delta of 300. After this,
        // both kinds are handled alike.
        step.deltaX = step.kind == MotionStep::kMoveTo ? step.x - p.x : step.x;
        step.deltaY = step.kind == MotionStep::kMoveTo ? step.y - p.y : step.y;
        break;
    }
    case MotionStep::kScaleTo:
        // The two axes start from their own scale but share one target, so a layer stretched
        // unevenly ends with equal scales.
        step.startX = node->getScaleX(), step.startY = node->getScaleY();
        step.deltaX = step.x - step.startX, step.deltaY = step.y - step.startY;
        break;
    case MotionStep::kDelay:
    case MotionStep::kClose: break;
    }
}

inline void CSceneItem::SetStepValue(MotionStep& step, Node* node, float t) {
    switch (step.kind) {
    case MotionStep::kFade: {
        // Rounded half away from zero, as lround does, without its call: the value is at least 0.
        const float value = step.fromOpacity + (step.opacity - step.fromOpacity) * t;
        // Halfway through a fade from 0 to 255 the value is 127.5: the cast gives 127, the
        // remainder of 0.5 adds one, and the opacity becomes 128. The negated test also sends a
        // NaN to lround.
        long rounded = static_cast<long>(value);
        if (!(value >= 0))
            rounded = std::lround(value);
        else if (value - static_cast<float>(rounded) >= 0.5f)
            ++rounded;
        node->setOpacity(static_cast<uint8_t>(rounded));
        break;
    }
    case MotionStep::kMoveTo:
    case MotionStep::kMoveBy: {
        // Whatever else moved the node since the last step is kept, as moves stack.
        const Vec2 p = node->getPosition();
        // With a start of 100 and a last set place of 120, a node found at 125 was moved 5 by
        // something else. The start becomes 105, and the rest of the move carries that 5 along.
        step.startX = step.startX + (p.x - step.lastX);
        step.startY = step.startY + (p.y - step.lastY);
        const float x = step.startX + step.deltaX * t;
        const float y = step.startY + step.deltaY * t;
        node->setPosition(Vec2(x, y));
        step.lastX = x, step.lastY = y;
        break;
    }
    case MotionStep::kScaleTo: node->setScale(step.startX + step.deltaX * t, step.startY + step.deltaY * t); break;
    case MotionStep::kDelay:
    case MotionStep::kClose: break;
    }
}

void CSceneItem::ApplyStep(MotionStep& step, Node* node, float t) {
    if (step.kind != MotionStep::kClose) {
        SetStepValue(step, node, t);
        return;
    }
    // The item may be dropped inside its close.
    retain();
    Close(node);
    release();
}

// Walks through every step that the elapsed time has reached, so a long frame can finish several.
// With steps 0 to 1, 1 to 3 and 3 to 4, a jump from 0.9 to 3.5 sets the first two to their end
// values, then starts the third and sets it to 0.5.
void CSceneItem::StepMotionWhole(MotionList& list) {
    // A list of instant steps has a total of 0; it counts as complete at once, which also avoids
    // the division.
    float t = list.total > 0 ? list.elapsed / list.total : 1.0f;
    if (list.elapsed + kSlack >= list.total) t = 1.0f;
    t = std::clamp(t, 0.0f, 1.0f);
    if (list.single) {
        ApplyStep(*list.step, list.node, t);
    } else {
        // At the end the exact total is used, so rounding in t * total cannot leave the last step
        // short.
        const float now = t >= 1.0f ? list.total : t * list.total;
        MotionStep* const last = list.steps.data() + list.steps.size();
        // A step that ends the list clears list.node, which stops the walk.
        while (list.step && list.node) {
            MotionStep& step = *list.step;
            if (t < 1.0f && now < step.start) break;
            if (!list.started) {
                StartStep(step, list.node);
                list.started = true;
            }
            if (t >= 1.0f || now >= step.end - kSlack) {
                // The step gets its full end value before the next one starts, because StartStep
                // reads the node's state as its starting point.
                ApplyStep(step, list.node, 1.0f);
                list.step = list.step + 1 < last ? list.step + 1 : nullptr;
                list.started = false;
                continue;
            }
            ApplyStep(step, list.node, step.duration > 0 ? (now - step.start) / step.duration : 1.0f);
            break;
        }
    }
    if (list.node && list.elapsed + kSlack >= list.total) EndMotion(list);
}

inline void CSceneItem::StepMotion(MotionList& list, float dt) {
    // The time is added here and nowhere else; StepMotionWhole reads the sum and must not add dt
    // again.
    const float elapsed = list.elapsed += dt;
    // A frame inside the begun step, with the list not over: that step's progress alone, computed as
    // the whole walk would.
    if (list.started && list.total > 0 && elapsed + kSlack < list.total) {
        MotionStep& step = *list.step;
        const float t = std::clamp(elapsed / list.total, 0.0f, 1.0f);
        // A single step fills the whole list, so the list's progress is also the step's.
        if (list.single) {
            SetStepValue(step, list.node, t);
            return;
        }
        const float now = t * list.total;
        // A frame that falls before the step, or within the slack of its end, goes to the full
        // walk, which starts and finishes steps.
        if (t < 1.0f && now >= step.start && now < step.end - kSlack) {
            SetStepValue(step, list.node, (now - step.start) / step.duration);
            return;
        }
    }
    StepMotionWhole(list);
}

void CSceneItem::OnUpdate(float dt) {
    // The flag holds the lists at their first frame until the marker action from MakeMotion has
    // run. It drops again when both lists are over, so a finished item costs one test a frame.
    if (!m_bMotionDue) return;
    // The layer's list first: its actions were the layer's, made before the picture's.
    if (m_LayerMotion.node) StepMotion(m_LayerMotion, dt);
    if (m_PictureMotion.node) StepMotion(m_PictureMotion, dt);
    if (!m_LayerMotion.node && !m_PictureMotion.node) m_bMotionDue = false;
}

// Runs as the last step of the picture's list. A layer motion still under way stops where it is.
void CSceneItem::Close(Node*) {
    if (!m_pLayer) {
        SetIsEnd(true);
        return;
    }
    m_pLayer->stopAllActions();
    EndMotion(m_LayerMotion);
    // A unit that does not loop ends here. With a loop, a start of 4 and an end of 10, the picture
    // stays 6 s more before LoopClose.
    if (!m_Unit.m_bLoop) {
        SetIsEnd(true);
        return;
    }
    // A looping picture holds its last state for the unit's span.
    m_pLayer->runAction(plat::scene::Sequence::create(DelayTime::create(Span(m_Unit.m_fEndTime - m_Unit.m_fStartTime)),
                                                      CallFuncN::create([this](Node*) { LoopClose(); }), nullptr));
}

// ---- animation -------------------------------------------------------------------------------------

CSceneItemAnimation* CSceneItemAnimation::create() {
    return CreateItem<CSceneItemAnimation>();
}

CRTTI* CSceneItemAnimation::CreateObject() {
    return new (std::nothrow) CSceneItemAnimation;
}

void CSceneItemAnimation::SetItem(scene_unit* unit) {
    if (!unit) return;
    m_Unit = *unit;
    m_pAniSprite = CAniSpritePack::create();
    if (!m_pAniSprite) return;
    m_pAniSprite->setPosition(unit->m_Position.m_fX, unit->m_Position.m_fY);
    CModelManager2D* models = CModelManager2D::GetInstance();
    // Without the pack the sprite is still added and timed, so the item ends on schedule with
    // nothing to draw.
    if (CSprPack* pack = models ? models->LoadSprPackWithFileName(unit->m_strPackFile, false, true) : nullptr)
        m_pAniSprite->SetSpritePack(pack);
    else
        CLogText::LogMobile(plat::core::kWarn, "cut scene: the sprite pack \"%s\" is missing",
                            unit->m_strPackFile.c_str());
    m_pAniSprite->setVisible(true);
    m_pAniSprite->SetStatus(true);
    // The sprite waits stopped until Begin calls Play, although OnUpdate passes it the frame time
    // from the first frame on.
    m_pAniSprite->Stop();
    addChild(m_pAniSprite);
    SetTime(m_pAniSprite, m_Unit.m_fStartTime);
}

void CSceneItemAnimation::SetTimeWithArray(const std::vector<FiniteTimeAction*>& actions) {
    if (m_pAniSprite && !actions.empty()) m_pAniSprite->runAction(plat::scene::Sequence::create(actions));
}

void CSceneItemAnimation::Begin(Node*) {
    if (!m_pAniSprite) return;
    m_pAniSprite->Play();
    // The play time is the fixed kPlaySeconds; the unit's end time is not read here.
    SetTimeWithArray({DelayTime::create(kPlaySeconds), Call(this, &CSceneItemAnimation::Close)});
}

void CSceneItemAnimation::Close(Node*) {
    SetIsEnd(true);
}

void CSceneItemAnimation::OnUpdate(float dt) {
    if (m_pAniSprite) m_pAniSprite->OnUpdate(dt);
}

// ---- slide show ------------------------------------------------------------------------------------

CSceneItemCrossFade* CSceneItemCrossFade::create() {
    return CreateItem<CSceneItemCrossFade>();
}

CRTTI* CSceneItemCrossFade::CreateObject() {
    return new (std::nothrow) CSceneItemCrossFade;
}

void CSceneItemCrossFade::SetItem(scene_unit* unit) {
    if (!unit) return;
    if (!m_pFadeLayer) {
        m_pFadeLayer = plat::scene::Layer::create();
        m_pFadeLayer->setPosition(0, 0);
        m_pFadeLayer->setAnchorPoint(Vec2(0, 0));
        addChild(m_pFadeLayer);
    }
    for (const std::string& name : unit->m_vecCrossFadeImage) {
        plat::scene::Sprite* picture = GetMakeSprtRootPath(name);
        if (!picture) {
            CLogText::LogMobile(plat::core::kWarn, "cut scene: the slide \"%s\" is missing", name.c_str());
            continue;
        }
        picture->setOpacity(0);
        // The tag is the picture's index in m_vecSprite, which SetCrossFade reads back. Missing
        // slides take no number: of three names with the second missing, the others get 0 and 1.
        picture->setTag(static_cast<int>(m_vecSprite.size()));
        m_pFadeLayer->addChild(picture);
        m_vecSprite.push_back(picture);
    }
    m_Unit = *unit;
    SetTime(m_pFadeLayer, m_Unit.m_fStartTime);
}

void CSceneItemCrossFade::Begin(Node*) {
    if (!m_vecSprite.empty()) SetFadeInAni(m_vecSprite.front());
}

void CSceneItemCrossFade::SetFadeInAni(Node* picture) {
    if (!picture) return;
    // Clears what the picture is still running. For a single looping slide that is the fade-out
    // SetCrossFade gave it a moment before, whose Close then never comes.
    picture->stopAllActions();
    picture->runAction(plat::scene::Sequence::create(plat::scene::FadeIn::create(kFadeSeconds),
                                                     DelayTime::create(kHoldSeconds),
                                                     Call(this, &CSceneItemCrossFade::SetCrossFade), nullptr));
}

void CSceneItemCrossFade::SetFadeOutAni(Node* picture) {
    if (!picture) return;
    picture->stopAllActions();
    picture->runAction(plat::scene::Sequence::create(plat::scene::FadeOut::create(kFadeSeconds),
                                                     Call(this, &CSceneItemCrossFade::Close), nullptr));
}

// Runs when a slide's hold is over, with that slide as sender. Of three slides, tag 0 leads to 1,
// and tag 2 wraps to 0: a looping show fades 2 out while 0 fades in, any other fades 2 out and
// finishes.
void CSceneItemCrossFade::SetCrossFade(Node* sender) {
    if (!sender || m_vecSprite.empty()) return;
    const int index = sender->getTag();
    if (index < 0 || index >= static_cast<int>(m_vecSprite.size())) return;
    int next = index + 1;
    const bool wrapped = next >= static_cast<int>(m_vecSprite.size());
    if (wrapped) next = 0;
    if (wrapped && !m_Unit.m_bLoop) {
        m_bFinishing = true;
        SetFadeOutAni(m_vecSprite[static_cast<size_t>(index)]);
        return;
    }
    SetFadeOutAni(m_vecSprite[static_cast<size_t>(index)]);
    // With one looping picture the fade-in takes over the same picture at once.
    SetFadeInAni(m_vecSprite[static_cast<size_t>(next)]);
}

void CSceneItemCrossFade::Close(Node*) {
    // The fade-outs between slides arrive here too, so the flag tells the last one from the rest.
    if (m_bFinishing) SetIsEnd(true);
}

// ---- rising text -----------------------------------------------------------------------------------

CSceneItemScroll* CSceneItemScroll::create() {
    return CreateItem<CSceneItemScroll>();
}

CRTTI* CSceneItemScroll::CreateObject() {
    return new (std::nothrow) CSceneItemScroll;
}

// Splits as fgets would with a buffer of kReadLimit: a line keeps its line break, and a longer one
// is cut at kReadLimit - 1 bytes. "ab\ncd" gives "ab\n" and "cd"; a break at the very end adds no
// empty line, and an empty text gives no lines.
std::vector<std::string> CSceneItemScroll::SplitLines(const std::string& text) {
    std::vector<std::string> lines;
    const size_t most = kReadLimit - 1;
    size_t at = 0;
    while (at < text.size()) {
        size_t end = text.find('\n', at);
        end = end == std::string::npos ? text.size() : end + 1;
        if (end - at > most) end = at + most;
        lines.push_back(text.substr(at, end - at));
        at = end;
    }
    return lines;
}

// No wait is scheduled here, so the text rises from the first OnUpdate whatever the unit's start
// time. An unreadable text leaves an empty scroll area.
void CSceneItemScroll::SetItem(scene_unit* unit) {
    if (!unit) return;
    m_Unit = *unit;
    std::vector<std::string> lines;
    const std::string path = MakePath(unit->m_strTextFile, true);
    plat::files::Data data;
    if (!path.empty() && plat::files::FileUtils::readFileDirect(path, data))
        lines = SplitLines(std::string(data.begin(), data.end()));
    else
        CLogText::LogMobile(plat::core::kWarn, "cut scene: the text \"%s\" cannot be opened",
                            unit->m_strTextFile.c_str());
    MakeScroll(lines, Size(unit->m_fScrollWidth, unit->m_fScrollHeight));
}

void CSceneItemScroll::MakeScroll(const std::vector<std::string>& lines, const Size& view) {
    m_pTextLayer = plat::scene::Layer::create();
    m_pTextLayer->setPosition(0, 0);
    for (size_t i = 0; i < lines.size(); ++i)
        if (CLabel* label = CFactoryControl::MakeLabel(lines[i], Vec2(0, kLineGap * static_cast<float>(i)), 6, 0,
                                                       Size(0, 0), 0, 2, false, false))
            m_pTextLayer->addChild(label);
    // A width or height from the script that is not finite becomes 0 before it reaches the
    // control.
    const Size size(std::isfinite(view.width) ? view.width : 0, std::isfinite(view.height) ? view.height : 0);
    CScrollControl* scroll =
        CFactoryControl::MakeScrollControl(Vec2(0, 0), size, size, 1, false, false, plat::core::Color4B(0, 0, 0, 0));
    if (!scroll) {
        // The lines still rise, unclipped.
        addChild(m_pTextLayer);
        return;
    }
    if (plat::scene::LayerColor* inner = scroll->GetLayer()) {
        inner->addChild(m_pTextLayer);
        inner->setVisible(true);
        inner->setPosition(0, 0);
        inner->setAnchorPoint(Vec2(0, 0));
    }
    // Touch is off so that OnUpdate alone moves the text.
    if (CScrollViewEx* view2 = scroll->GetScrollView()) view2->setTouchEnabled(false);
    scroll->setPosition(100, 100);
    addChild(scroll);
}

void CSceneItemScroll::OnUpdate(float dt) {
    // The offset grows by one unit a second: after 10 s the text stands at 10. One NaN frame time
    // would stay in the sum for good, hence the check.
    if (std::isfinite(dt)) m_fScrollOffset += dt;
    if (m_pTextLayer) m_pTextLayer->setPosition(0, m_fScrollOffset);
}

// ---- music -----------------------------------------------------------------------------------------

CSceneItemSound* CSceneItemSound::create() {
    return CreateItem<CSceneItemSound>();
}

CRTTI* CSceneItemSound::CreateObject() {
    return new (std::nothrow) CSceneItemSound;
}

void CSceneItemSound::SetItem(scene_unit* unit) {
    if (!unit) return;
    m_Unit = *unit;
    SetTime(this, m_Unit.m_fStartTime);
}

void CSceneItemSound::Begin(Node*) {
    if (CSoundPlayer* sound = CSoundPlayer::GetInstance())
        sound->PlayMusicWithFileName(m_Unit.m_strFile, 1.0f, m_Unit.m_bLoop);
    // From a start of 5 and an end of 30, Close comes after 25 s. It reports the end and leaves
    // the music alone; the span runs even when there is no sound player.
    runAction(plat::scene::Sequence::create(DelayTime::create(Span(m_Unit.m_fEndTime - m_Unit.m_fStartTime)),
                                            Call(this, &CSceneItemSound::Close), nullptr));
}

void CSceneItemSound::Close(Node*) {
    SetIsEnd(true);
}

void CSceneItemSound::Pause() {
    if (CSoundPlayer* sound = CSoundPlayer::GetInstance()) sound->StopBackgroundMusic(false);
}

// ---- typed text ------------------------------------------------------------------------------------

CSceneItemTypeWriter* CSceneItemTypeWriter::create() {
    return CreateItem<CSceneItemTypeWriter>();
}

CRTTI* CSceneItemTypeWriter::CreateObject() {
    return new (std::nothrow) CSceneItemTypeWriter;
}

// Gives one letter per character: 'e' for a single byte, 'h' for a byte with the high bit set,
// which is counted as three bytes. The map ends at the first '/', so "ab/cd" gives "ee" and
// nothing after the slash is typed.
std::string CSceneItemTypeWriter::CharMap(const std::string& text) {
    std::string map;
    for (size_t at = 0; at < text.size() && text[at] != '/';) {
        if (static_cast<unsigned char>(text[at]) & 0x80) {
            map += 'h';
            at += 3;
        } else {
            map += 'e';
            at += 1;
        }
    }
    return map;
}

// Spreads the typing over the unit's span less the closing delay: start 2, end 12, delay 4 and 12
// characters give (12 - 2 - 4) / 12 = 0.5 s a character. When the span is no longer than the
// delay, the whole span is the interval. The character count must be known before this is called.
void CSceneItemTypeWriter::SetTypingSpeed(float start, float end, float delay) {
    float interval = end - start;
    if (interval > delay) {
        // No character before "/": the interval is endless and the text never ends (never a NaN).
        interval = m_nCharCount > 0 ? (end - start - delay) / static_cast<float>(m_nCharCount)
                                    : std::numeric_limits<float>::infinity();
    }
    // Infinite times in the script can subtract to a NaN, which becomes an endless interval as
    // well.
    if (std::isnan(interval)) interval = std::numeric_limits<float>::infinity();
    m_fTypingInterval = interval;
}

void CSceneItemTypeWriter::SetItem(scene_unit* unit) {
    // A second call is ignored, so the labels and the text are set up once.
    if (!unit || m_pTextLayer) return;
    m_pTextLayer = plat::scene::Layer::create();
    addChild(m_pTextLayer);
    m_pTextLayer->setPosition(unit->m_Position.m_fX, unit->m_Position.m_fY);
    m_vecText.assign(1, ReadText(unit->m_strTextFile, kMaxTextBytes));
    m_vecCharMap.clear();
    m_nCharCount = 0;
    for (const std::string& line : m_vecText) {
        m_vecCharMap.push_back(CharMap(line));
        m_nCharCount += static_cast<int>(m_vecCharMap.back().size());
    }
    const size_t lines = m_vecText.size();
    for (size_t i = 0; i < lines; ++i) {
        // The first line is the highest: three lines would stand at 32, 16 and 0, and a single one
        // stands at 0.
        CLabel* label = CFactoryControl::MakeLabel(" ", Vec2(0, static_cast<float>((lines - i - 1) * 16)), 6, 0,
                                                   Size(800, 0), 0, 2, false, false);
        // A null label is stored too, which keeps label, text and map under the same index.
        m_vecLabel.push_back(label);
        if (label) m_pTextLayer->addChild(label);
    }
    m_Unit = *unit;
    SetTypingSpeed(m_Unit.m_fStartTime, m_Unit.m_fEndTime, m_Unit.m_fDelay);
    SetTime(this, m_Unit.m_fStartTime);
}

void CSceneItemTypeWriter::Begin(Node*) {
    m_bStarted = true;
}

void CSceneItemTypeWriter::OnUpdate(float dt) {
    if (!m_bStarted || m_bFinished) return;
    if (std::isfinite(dt)) m_fElapsed += dt;
    // Written so that an infinite interval never passes.
    if (!(m_fElapsed > m_fTypingInterval)) return;
    if (m_nLine >= static_cast<int>(m_vecCharMap.size())) return;
    // The end of a line is noticed one interval after its last character. After the last line the
    // item waits out the unit's delay and closes.
    if (m_nCharIndex >= static_cast<int>(m_vecCharMap[static_cast<size_t>(m_nLine)].size())) {
        m_nShownBytes = 0;
        m_nCharIndex = 0;
        ++m_nLine;
        if (m_nLine >= static_cast<int>(m_vecCharMap.size())) {
            m_bFinished = true;
            Delay(m_pTextLayer, m_Unit.m_fDelay);
            return;
        }
    }
    const size_t line = static_cast<size_t>(m_nLine);
    const std::string& text = m_vecText[line];
    if (m_nCharIndex >= static_cast<int>(m_vecCharMap[line].size())) return; // an empty next line
    // A three-byte character cut by the end of the text shows what there is.
    const size_t before = std::min(static_cast<size_t>(m_nShownBytes), text.size());
    // For a map of "he" the byte count goes 0, 3, 4, so the second call appends just the byte from
    // 3 to 4.
    m_nShownBytes += m_vecCharMap[line][static_cast<size_t>(m_nCharIndex)] == 'h' ? 3 : 1;
    const size_t shown = std::min(static_cast<size_t>(m_nShownBytes), text.size());
    if (CLabel* label = line < m_vecLabel.size() ? m_vecLabel[line] : nullptr) {
        // The first character takes the place of the label's blank; each next one is added to it, so
        // the line is neither copied nor checked again.
        if (m_nCharIndex == 0)
            label->setString(text.substr(0, shown));
        else
            label->AppendString(text.data() + before, shown - before);
    }
    ++m_nCharIndex;
    // The time starts again from 0 and what was left over is dropped, so a call shows at most one
    // character however long the frame was.
    m_fElapsed = 0;
}

void CSceneItemTypeWriter::Delay(Node* node, float seconds) {
    // Without a text layer the item carries the wait itself, so the end still comes.
    if (!node) node = this;
    node->runAction(plat::scene::Sequence::create(DelayTime::create(Span(seconds)),
                                                  Call(this, &CSceneItemTypeWriter::Close), nullptr));
}

void CSceneItemTypeWriter::Close(Node*) {
    SetIsEnd(true);
}

// ---- Installed by the floor list.
void InstallSceneItem() {
    INSTALL_RTTI_CLASS(CSceneItem);
    INSTALL_RTTI_CLASS(CSceneItemAnimation);
    INSTALL_RTTI_CLASS(CSceneItemCrossFade);
    INSTALL_RTTI_CLASS(CSceneItemScroll);
    INSTALL_RTTI_CLASS(CSceneItemSound);
    INSTALL_RTTI_CLASS(CSceneItemTypeWriter);
}

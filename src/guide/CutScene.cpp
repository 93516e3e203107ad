/*
 * Plays a cut scene from a script text. SetCutScene turns a name into a path, GetCutSceneFile
 * loads it, and ReadScript parses the units and has PushUnit make a scene item for those that are
 * drawn or played. OnUpdate then drives the items and drops the ended ones. When the last one
 * goes, or the skip button is pressed, the listener set by SetEventTarget gets kEndNotice. The
 * items live on m_pItemLayer while m_vecItems holds plain pointers to them, so both must change
 * together.
 */
#include "guide/CutScene.h"

#include <cstring>
#include <memory>
#include <new>

#include "core/LogText.h"
#include "core/ResourcePath.h"
#include "guide/SceneItem.h"
#include "guide/SceneItemDirection.h"
#include "platform/scene/create.h"
#include "platform/scene/layer.h"
#include "resource/Scanner.h"
#include "ui/ButtonControl.h"
#include "ui/Event.h"
#include "ui/FactoryControl.h"
#include "ui/FileData.h"
#include "ui/Label.h"

using plat::scene::Node;

RTTI_IMPLEMENT(CCutScene, CBaseControl, nullptr, &CCutScene::ClearInstance)

CCutScene* CCutScene::m_pInstance = nullptr;

namespace {

// Names the scheduled callback, so that ReadScript can tell whether it is already running.
constexpr const char* kUpdateKey = "CCutScene::OnUpdate";
constexpr const char* kListenerName = "key";

// A null token matches no word.
bool Is(const char* token, const char* word) {
    return token && std::strcmp(token, word) == 0;
}

// The readers' token steps. Every loop also stops at the end of the text: the scanner then answers
// empty tokens for ever.
struct Reader {
    // A reference, not a copy: the reader moves the same scanner as the unit loop, which goes on
    // where the reader stopped.
    CScanner& scanner;
    const char* Token() { return scanner.GetToken(true); }
    std::string Text() { return Token(); }
    float Number() { return scanner.GetFloat(); }
    bool Done() const { return scanner.IsFinished(); }
};

// The head every reader starts with: "( start , end , name". False when the "(" is missing.
bool ReadHead(Reader& in, scene_unit& unit) {
    // "( 0 , 5 , title" gives start 0, end 5 and the name "title". Without the "(" one token is
    // used up and the unit keeps its defaults apart from its type.
    if (!Is(in.Token(), "(")) return false;
    unit.m_fStartTime = in.Number();
    if (Is(in.Token(), ",")) unit.m_fEndTime = in.Number();
    in.Token();
    unit.m_strName = in.Text();
    return true;
}

// A motion key's values: two tokens (the second must be "["), the values, the "]".
bool OpenValues(Reader& in) {
    // For "FADEIN = [ 2 ]" this passes "=" and "[", leaving the scanner at the 2. The first token
    // may be anything. When the second is not "[", callers leave the value at its default.
    in.Token();
    return Is(in.Token(), "[");
}

void ReadPair(Reader& in, float& x, float& y) {
    x = in.Number();
    in.Token();
    y = in.Number();
}

// The sections of DrawBackground (full) and DrawText (without CHANGERATE, SCALETIME, ANCHORPOINT).
void ReadSections(Reader& in, scene_unit& unit, bool full) {
    // Sections are optional but must come in the order POSITION, MOTION, LOOPTYPE. A POSITION
    // after MOTION is not read, because each test looks only at the current token.
    std::string token = in.Text();
    if (token == "POSITION") {
        if (Is(in.Token(), "{")) {
            // "{ 10 , 20 }" sets X to 10 and Y to 20. If more pairs follow, the last one wins, as
            // they share the same fields.
            for (token = "{"; token != "}" && !in.Done();) {
                ReadPair(in, unit.m_Position.m_fX, unit.m_Position.m_fY);
                token = in.Text();
            }
        }
        // Passes the separator after the "}", so that the next token is a section word.
        in.Token();
        token = in.Text();
    }
    if (token == "MOTION") {
        token = in.Text();
        if (token == "{") {
            // The first pass still holds "{", which matches no key and only moves on to the first
            // real one. Keys this unit does not know are passed token by token in the same way.
            while (token != "}" && !in.Done()) {
                // Marks the keys that are motions in themselves. Those go to m_vecMotion in script
                // order; MOVETIME, CHANGERATE, SCALETIME and ANCHORPOINT only set values. The key
                // is listed even when its "[" is missing.
                bool listed = false;
                if (token == "FADEIN") {
                    if (OpenValues(in)) unit.m_fFadeIn = in.Number(), in.Token();
                    listed = true;
                } else if (token == "FADEOUT") {
                    if (OpenValues(in)) unit.m_fFadeOut = in.Number(), in.Token();
                    listed = true;
                } else if (token == "MOVEIN" || token == "MOVEOUT") {
                    // Both keys write the same two fields, so with MOVEIN and MOVEOUT in one unit
                    // the later values stand. The last Token() passes the "]".
                    if (OpenValues(in)) ReadPair(in, unit.m_Position.m_fMoveX, unit.m_Position.m_fMoveY), in.Token();
                    listed = true;
                } else if (token == "MOVETIME") {
                    if (OpenValues(in)) unit.m_Position.m_fMoveTime = in.Number(), in.Token();
                } else if (token == "CHANGERATE" && full) {
                    if (OpenValues(in)) unit.m_bChangeRate = in.scanner.GetNumber() != 0, in.Token();
                } else if (token == "SCALE") {
                    if (OpenValues(in)) ReadPair(in, unit.m_fScaleFrom, unit.m_fScaleTo), in.Token();
                    listed = true;
                } else if (token == "SCALETIME" && full) {
                    if (OpenValues(in)) unit.m_fScaleTime = in.Number(), in.Token();
                } else if (token == "ANCHORPOINT" && full) {
                    if (OpenValues(in)) ReadPair(in, unit.m_fAnchorX, unit.m_fAnchorY), in.Token();
                } else if (token == "DELAY") {
                    if (OpenValues(in)) unit.m_fDelay = in.Number(), in.Token();
                    listed = true;
                }
                if (listed) unit.m_vecMotion.push_back(token);
                token = in.Text();
            }
        }
        in.Token();
        token = in.Text();
    }
    if (token == "LOOPTYPE") {
        token = in.Text();
        if (token == "{") {
            // The token is read at the top of the loop, so the "}" is compared with both words,
            // matches neither, and ends the loop.
            while (token != "}" && !in.Done()) {
                token = in.Text();
                if (token == "LOOP")
                    unit.m_bLoop = true;
                else if (token == "ONCE")
                    unit.m_bLoop = false;
            }
        }
    }
}

// Uses up one token whatever it is; a word that is neither leaves m_bLoop as it was.
void ReadLoopWord(Reader& in, scene_unit& unit, const char* loop, const char* once) {
    const std::string word = in.Text();
    if (word == loop)
        unit.m_bLoop = true;
    else if (word == once)
        unit.m_bLoop = false;
}

using UnitSink = void (*)(void* context, scene_unit&& unit);

// One unit of a known type, read by its type's reader after the type word.
scene_unit ReadUnit(CScanner& scanner, int type) {
    // Starts from the defaults, so a field that the reader does not reach keeps its default value.
    scene_unit unit;
    unit.m_nType = type;
    switch (type) {
    case SCENE_UNIT_BACKGROUND: return CCutScene::SetUnitImage(scanner, std::move(unit));
    case SCENE_UNIT_TEXT: return CCutScene::SetUnitText(scanner, std::move(unit));
    case SCENE_UNIT_SCROLL: return CCutScene::SetUnitScroll(scanner, std::move(unit));
    case SCENE_UNIT_ANIMATION: return CCutScene::SetUnitAnimation(scanner, std::move(unit));
    case SCENE_UNIT_CROSSFADE: return CCutScene::SetUnitCrossFade(scanner, std::move(unit));
    case SCENE_UNIT_TYPEWRITER: return CCutScene::SetUnitTypeWriter(scanner, std::move(unit));
    case SCENE_UNIT_SOUND: return CCutScene::SetUnitBgSound(scanner, std::move(unit));
    case SCENE_UNIT_RUNTIMECLASS: return CCutScene::SetUnitRuntimeClass(scanner, std::move(unit));
    default: return unit;
    }
}

// The unit loop over a script text: each unit of a known type is read and handed to the sink.
void ReadScriptUnits(const char* text, size_t length, void* context, UnitSink sink) {
    // A zero-ended copy of at most kMaxScriptBytes; the bytes after the text are zero.
    const size_t copied = text ? std::min(length, CCutScene::kMaxScriptBytes) : 0;
    // One byte beyond the limit keeps a closing zero even when the text is cut at kMaxScriptBytes.
    std::unique_ptr<char[]> buffer(new char[CCutScene::kMaxScriptBytes + 1]);
    if (copied) std::memcpy(buffer.get(), text, copied);
    std::memset(buffer.get() + copied, 0, CCutScene::kMaxScriptBytes + 1 - copied);
    CScanner scanner(buffer.get(), true);
    scanner.SetErrorReport(false);
    for (const char* token = scanner.GetToken(true); !scanner.IsFinished(); token = scanner.GetToken(true)) {
        // A unit starts with ">" and its type word, as in "> DrawText ( ...". Everything else,
        // such as the ")" a reader leaves behind, is passed over up to the next ">".
        if (!Is(token, ">")) continue;
        const int type = CCutScene::FindUnitType(scanner.GetToken(true));
        // An unknown word drops just that unit; the scan goes on to the next ">".
        if (type < 0) continue;
        sink(context, ReadUnit(scanner, type));
    }
}

} // namespace

CCutScene* CCutScene::create() {
    CCutScene* player = plat::scene::createWith<CCutScene>([](CCutScene* scene) { return scene->init(); });
    // The newest player becomes the instance; a failed creation leaves the earlier one in place.
    if (player) m_pInstance = player;
    return player;
}

CCutScene::~CCutScene() {
    // Removed from the tree without ClearInstance (the loading window's way): the instance goes with it,
    // so that no later caller reaches a freed player.
    if (m_pInstance == this) m_pInstance = nullptr;
}

bool CCutScene::init() {
    if (!CBaseControl::init()) return false;
    // Items get a layer of their own, so that a skip can empty it without touching the buttons,
    // which are children of the player.
    if (!m_pItemLayer) {
        m_pItemLayer = plat::scene::Layer::create();
        addChild(m_pItemLayer);
    }
    return true;
}

void CCutScene::SetEventTarget(const std::function<void(CEvent*)>& listener) {
    // The earlier listener goes first, so that an end notice reaches only the newest one.
    DeleteEventListner(kListenerName);
    AddEventListener(kListenerName, listener);
}

void CCutScene::SetCutScene(int rootType, const std::string& name) {
    // Checked before the name becomes part of a path. A refused name, like a root type other than
    // 0 or 1, returns before anything changes, so a running scene plays on.
    if (!IsSafeResourceName(name)) {
        CLogText::LogMobile(plat::core::kWarn, "cut scene: the script name \"%s\" is refused", name.c_str());
        return;
    }
    std::string path;
    if (rootType == 0)
        path = "cutscene/" + name;
    else if (rootType == 1)
        path = MakePathWithDir("cutscene", name, true);
    else
        return;
    // Stored before the script is read, because PushUnit passes it to each item.
    m_nRootType = rootType;
    GetCutSceneFile(rootType, path);
}

void CCutScene::GetCutSceneFile(int, const std::string& path) {
    int length = 0;
    std::unique_ptr<unsigned char[]> data = path.empty() ? nullptr : GetFileData(path, &length, true);
    if (!data) CLogText::LogMobile(plat::core::kWarn, "cut scene: the script %s cannot be read", path.c_str());
    // Called even when the file cannot be read: a length of 0 still clears the items of the
    // earlier script.
    ReadScript(reinterpret_cast<const char*>(data.get()), data ? static_cast<size_t>(length) : 0);
}

void CCutScene::ReadScript(const char* text, size_t length) {
    // Items of an earlier script would stay on the layer with nobody dropping them.
    RemoveItems();
    ReadScriptUnits(text, length, this,
                    [](void* context, scene_unit&& unit) { static_cast<CCutScene*>(context)->PushUnit(unit); });
    // The callback stays scheduled after the items have ended, when OnUpdate simply returns; a
    // second script then finds it there and does not schedule it twice.
    if (!m_vecItems.empty() && !isScheduled(kUpdateKey)) schedule([this](float dt) { OnUpdate(dt); }, kUpdateKey);
}

// Parses like ReadScript but makes no items and leaves the player alone. The result also holds
// DrawText units and units whose "(" was missing.
std::vector<scene_unit> CCutScene::ReadUnits(const char* text, size_t length) {
    std::vector<scene_unit> units;
    ReadScriptUnits(text, length, &units, [](void* context, scene_unit&& unit) {
        static_cast<std::vector<scene_unit>*>(context)->push_back(std::move(unit));
    });
    return units;
}

void CCutScene::InitializeUnit(scene_unit* unit) {
    if (unit) *unit = scene_unit();
}

int CCutScene::FindUnitType(const char* word) {
    // The index is the unit type, so the order must match the SCENE_UNIT_ values: a word put in
    // the middle would shift all the types after it.
    static const char* const kWords[] = {"DrawBackground", "DrawText",   "DrawScroll",      "DrawAnimation",
                                         "CrossFade",      "TypeWriter", "BackGroundSound", "ActionRuntimeClass"};
    for (int i = 0; i < static_cast<int>(std::size(kWords)); ++i)
        if (Is(word, kWords[i])) return i;
    return -1;
}

scene_unit CCutScene::SetUnitImage(CScanner& scanner, scene_unit unit) {
    Reader in{scanner};
    if (!ReadHead(in, unit)) return unit;
    if (Is(in.Token(), ",")) unit.m_strFile = in.Text();
    in.Token();
    // Read in full, unlike a text unit, so CHANGERATE, SCALETIME and ANCHORPOINT count here.
    ReadSections(in, unit, true);
    return unit;
}

scene_unit CCutScene::SetUnitText(CScanner& scanner, scene_unit unit) {
    Reader in{scanner};
    if (!ReadHead(in, unit)) return unit;
    if (Is(in.Token(), ",")) unit.m_strSubText = in.Text();
    in.Token();
    ReadSections(in, unit, false);
    return unit;
}

scene_unit CCutScene::SetUnitScroll(CScanner& scanner, scene_unit unit) {
    Reader in{scanner};
    if (!ReadHead(in, unit)) return unit;
    // Each value needs its own comma: "( 0 , 10 , end , end.txt , 300 , 200 )" gives width 300 and
    // height 200. A test that fails has still used up its token.
    if (Is(in.Token(), ",")) unit.m_strTextFile = in.Text();
    if (Is(in.Token(), ",")) unit.m_fScrollWidth = in.Number();
    if (Is(in.Token(), ",")) unit.m_fScrollHeight = in.Number();
    return unit;
}

scene_unit CCutScene::SetUnitAnimation(CScanner& scanner, scene_unit unit) {
    Reader in{scanner};
    if (!ReadHead(in, unit)) return unit;
    if (Is(in.Token(), ",")) unit.m_strPackFile = in.Text();
    if (Is(in.Token(), ",")) unit.m_Position.m_fX = in.Number();
    if (Is(in.Token(), ",")) unit.m_Position.m_fY = in.Number();
    return unit;
}

scene_unit CCutScene::SetUnitCrossFade(CScanner& scanner, scene_unit unit) {
    Reader in{scanner};
    if (!ReadHead(in, unit)) return unit;
    if (Is(in.Token(), ",")) {
        std::string token = in.Text();
        if (token == "[") {
            // Takes an image, then the token after it, which is a comma or the closing "]": "[
            // a.png , b.png ]" gives two images.
            while (token != "]" && !in.Done()) {
                unit.m_vecCrossFadeImage.push_back(in.Text());
                token = in.Text();
            }
        }
    }
    // The loop word follows the "]" directly, without a comma, as in "] Loop , 10 , 20".
    ReadLoopWord(in, unit, "Loop", "Once");
    if (Is(in.Token(), ",")) unit.m_Position.m_fX = in.Number();
    if (Is(in.Token(), ",")) unit.m_Position.m_fY = in.Number();
    return unit;
}

scene_unit CCutScene::SetUnitTypeWriter(CScanner& scanner, scene_unit unit) {
    Reader in{scanner};
    if (!ReadHead(in, unit)) return unit;
    if (Is(in.Token(), ",")) {
        unit.m_strTextFile = in.Text();
        in.Token();
    }
    // Expects "Delay = [ 0.1 ] Position = [ 10 , 20 ]" with no comma between the two. The test
    // uses up its token even when the word is another one.
    if (Is(in.Token(), "Delay")) {
        if (OpenValues(in)) unit.m_fDelay = in.Number();
        in.Token();
    }
    if (Is(in.Token(), "Position")) {
        if (OpenValues(in)) ReadPair(in, unit.m_Position.m_fX, unit.m_Position.m_fY);
        in.Token();
    }
    return unit;
}

scene_unit CCutScene::SetUnitBgSound(CScanner& scanner, scene_unit unit) {
    Reader in{scanner};
    if (!ReadHead(in, unit)) return unit;
    if (Is(in.Token(), ",")) {
        unit.m_strFile = in.Text();
        // Passes the comma before the loop word, which a cross fade does not have.
        in.Token();
    }
    ReadLoopWord(in, unit, "Loop", "Once");
    return unit;
}

scene_unit CCutScene::SetUnitRuntimeClass(CScanner& scanner, scene_unit unit) {
    Reader in{scanner};
    if (!ReadHead(in, unit)) return unit;
    in.Token();
    unit.m_strClassName = in.Text();
    in.Token();
    return unit;
}

CSceneItem* CCutScene::CreateRuntimeClass(const std::string& name) {
    // Only scene items are made by a script's name: another class's creation may have effects of its own.
    CRTTIRuntimeClass* record = CRTTIRuntimeClass::FromName(name.c_str());
    if (!record || !record->IsDerivedFrom(&CSceneItem::classCSceneItem)) {
        CLogText::LogMobile(plat::core::kWarn, "cut scene: \"%s\" is not a scene item", name.c_str());
        return nullptr;
    }
    CSceneItem* item = dynamic_cast<CSceneItem*>(record->CreateObject());
    if (!item) return nullptr;
    // The new object is still held by its creator's reference, so a failed init must release it.
    // On success autorelease hands that reference over, and the layer keeps the item once PushUnit
    // adds it.
    if (!item->init()) {
        item->release();
        return nullptr;
    }
    item->autorelease();
    return item;
}

void CCutScene::PushUnit(const scene_unit& unit) {
    CSceneItem* item = nullptr;
    switch (unit.m_nType) {
    case SCENE_UNIT_BACKGROUND: item = CSceneItem::create(); break;
    case SCENE_UNIT_SCROLL: item = CSceneItemScroll::create(); break;
    case SCENE_UNIT_ANIMATION: item = CSceneItemAnimation::create(); break;
    case SCENE_UNIT_CROSSFADE: item = CSceneItemCrossFade::create(); break;
    case SCENE_UNIT_TYPEWRITER: item = CSceneItemTypeWriter::create(); break;
    case SCENE_UNIT_SOUND: item = CSceneItemSound::create(); break;
    case SCENE_UNIT_RUNTIMECLASS: item = CreateRuntimeClass(unit.m_strClassName); break;
    default: break; // DrawText: read, drawn by nothing
    }
    if (!item) return;
    item->SetRootType(m_nRootType);
    // SetItem takes a pointer to a unit that may be changed, so it gets a copy that lives only
    // during the call.
    scene_unit copy = unit;
    item->SetItem(&copy);
    // The layer keeps the item alive and the list gets it updated; an item in just one of them
    // would either never run or be left as a dangling pointer.
    m_pItemLayer->addChild(item);
    m_vecItems.push_back(item);
}

void CCutScene::OnUpdate(float dt) {
    if (m_vecItems.empty()) return;
    // An item's update may not drop items: the ended ones go after the walk.
    for (size_t i = 0; i < m_vecItems.size(); ++i) m_vecItems[i]->OnUpdate(dt);
    bool dropped = false;
    for (size_t i = 0; i < m_vecItems.size();) {
        CSceneItem* item = m_vecItems[i];
        // After an erase the index stays: with A, B, C and B ended, C moves to index 1 and is
        // looked at next.
        if (!item->GetIsEnd()) {
            ++i;
            continue;
        }
        // Taken off the list before the layer lets go of it, since the removal may free the item.
        m_vecItems.erase(m_vecItems.begin() + static_cast<std::ptrdiff_t>(i));
        m_pItemLayer->removeChild(item, true);
        dropped = true;
    }
    // Sent once, on the update that drops the last item, and as the last step, because the
    // listener may start another script or remove the player.
    if (dropped && m_vecItems.empty()) EventSend(kEndNotice);
}

void CCutScene::OnCommand(plat::core::Ref* sender) {
    auto* pressed = dynamic_cast<Node*>(sender);
    if (!pressed || pressed->getTag() != kSkipTag) return;
    RemoveItems();
    m_pItemLayer->stopAllActions();
    // Also clears children of the layer that are not in m_vecItems.
    m_pItemLayer->removeAllChildrenWithCleanup(true);
    // The listener may take the player out of the tree: it and its button live to the end of the frame.
    pressed->retain();
    EventSend(kEndNotice);
    pressed->setVisible(false);
    pressed->release();
}

void CCutScene::RemoveItems() {
    std::vector<CSceneItem*> items;
    // The list is emptied before the first removal, so that code run by a removal finds no
    // half-removed items in it.
    items.swap(m_vecItems);
    for (CSceneItem* item : items) m_pItemLayer->removeChild(item, true);
}

// Stops the scene without an end notice, unlike a skip or a natural end. The item layer and the
// scheduled update stay, so another script can be read afterwards.
void CCutScene::Destroy() {
    if (m_vecItems.empty()) return;
    for (CSceneItem* item : m_vecItems) item->stopAllActions();
    RemoveItems();
}

void CCutScene::EventSend(int controlId) {
    // Released after this call returns, whatever the listener does with the player.
    retain();
    // The event lives on the stack, so a listener must not keep its address after it returns.
    CEvent event(controlId, this, 2);
    DispatchEvent(kListenerName, &event);
    autorelease();
}

// OnCommand answers only kSkipTag, so a button with another tag does not skip the scene.
void CCutScene::MakeBtn(const std::string& text, int tag, const plat::core::Vec2& position) {
    CButtonControl* button = CFactoryControl::MakeButtonControl(this, text, "butt_basic0_00.png", position, tag,
                                                                nullptr, plat::core::Vec2(0, 0), 1);
    if (!button) return;
    if (CLabel* label = button->GetLabel()) {
        label->setFontSize(15);
        label->setPositionY(4);
    }
    addChild(button);
}

// ---- Installed by the floor list.
void InstallCutScene() {
    // The screens below the guide's floor reach the player through these.
    {
        CutScenePlayerHooks hooks;
        // The return type is the interface, so callers of the hooks need not know CCutScene
        // itself.
        hooks.create = []() -> ICutScenePlayer* { return CCutScene::create(); };
        hooks.instance = []() -> ICutScenePlayer* { return CCutScene::GetInstance(); };
        hooks.clearInstance = [] { CCutScene::ClearInstance(); };
        SetCutScenePlayerHooks(hooks);
    }
    INSTALL_RTTI_CLASS(CCutScene);
}

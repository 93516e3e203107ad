/*
 * Reports the live state of the engine as text, JSON and lists of nodes. Some reports walk the
 * running scene from its root, others read the renderer's last draw list, which shows what was
 * really recorded for drawing, hidden or removed nodes aside. The scene reports peek at the
 * director and come back empty without one. World objects, windows, world touches and extra logs
 * come from callables registered by outside code and kept in statics that all inspectors share.
 * dump joins the reports, in a fixed order, into one text.
 */
#include "platform/host/inspector.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <unordered_map>

#include <nlohmann/json.hpp>

#include "platform/android/android_layer.h"
#include "platform/android/jni_env.h"
#include "platform/files/file_utils.h"
#include "platform/fork/particle_kit.h"
#include "platform/gfx/texture2d.h"
#include "platform/http/http_client.h"
#include "platform/input/ime.h"
#include "platform/media/audio_engine.h"
#include "platform/scene/action.h"
#include "platform/scene/action_manager.h"
#include "platform/scene/camera.h"
#include "platform/scene/director.h"
#include "platform/scene/event_dispatcher.h"
#include "platform/scene/gl_program_cache.h"
#include "platform/scene/gl_program_state.h"
#include "platform/scene/label.h"
#include "platform/scene/renderer.h"
#include "platform/scene/scene.h"
#include "platform/scene/scheduler.h"
#include "platform/spine/skeleton_animation.h"
#include "platform/store/user_default.h"

namespace plat::host {
namespace {

using scene::Node;

// Declared ahead, as particleLines uses it before its definition.
std::string fmt(float v);

// The program cache: each key, whether it is built (and by the GL), its uniforms.
std::vector<std::string> programLines() {
    std::vector<std::string> lines;
    scene::GLProgramCache* cache = scene::GLProgramCache::peekInstance();
    // Peeking means that a report does not create the cache it reports on; without one there are
    // no lines.
    if (!cache) return lines;
    for (const std::string& key : cache->keys()) {
        const scene::GLProgram* p = cache->getGLProgram(key);
        std::string line = key + (p->isLinked() ? " linked" : " not linked") + (p->isCompiledByGL() ? " gl" : "") +
                           " builds=" + std::to_string(p->getBuildCount()) + " uniforms=";
        bool first = true;
        for (const scene::UniformInfo& u : p->uniforms()) {
            // A search limited to position 0 is a prefix test: "CC_x" is left out, while "u_CC_x"
            // stays.
            if (u.name.rfind("CC_", 0) == 0) continue;
            line += (first ? "" : ",") + u.name;
            first = false;
        }
        if (!p->getCompileTimeDefines().empty()) {
            std::string defines = p->getCompileTimeDefines();
            // The defines may span several lines; joined by blanks, they keep the program on a
            // single line of the report.
            for (char& c : defines)
                if (c == '\n') c = ' ';
            line += " defines=" + defines;
        }
        lines.push_back(line);
    }
    if (scene::GLProgramStateCache* states = scene::GLProgramStateCache::peekInstance())
        lines.push_back("program states: " + std::to_string(states->count()));
    return lines;
}

std::vector<std::string> particleLines() {
    std::vector<std::string> lines;
    fork::ParticleKit* kit = fork::ParticleKit::peekInstance();
    if (!kit) return lines;
    // A summary line comes first, then the kit's own log. Without a draw camera set, the word
    // "default" takes the place of its identity.
    lines.push_back("resets=" + std::to_string(kit->resetCount()) + " frames=" + std::to_string(kit->frameCount()) +
                    " time=" + fmt(static_cast<float>(kit->time())) +
                    " camera=" + (kit->getDrawCamera() ? kit->getDrawCamera()->identity() : std::string("default")) +
                    " effects=" + std::to_string(kit->nodes().size()));
    for (const std::string& line : kit->log()) lines.push_back(line);
    return lines;
}

std::vector<std::string> androidLines() {
    std::vector<std::string> lines;
    // The machine's free memory differs between two runs of the same program: the dump names it
    // rather than giving its figure, so that two runs dump the same text.
    lines.push_back(
        "device " + android::Device::modelName() + " free=" +
        (android::Device::freeMemoryIsSet() ? std::to_string(android::Device::freeMemory()) : std::string("machine")));
    // The device line above is given even when no layer exists; only what follows depends on the
    // layer.
    android::AndroidLayer* layer = android::AndroidLayer::peekInstance();
    if (!layer) return lines;
    if (layer->isVideoPlaying()) lines.push_back("video playing " + layer->playingVideo());
    if (layer->pendingEvents()) lines.push_back("events waiting " + std::to_string(layer->pendingEvents()));
    for (const std::string& line : layer->log()) lines.push_back(line);
    return lines;
}

// Filled at the first call with the built-in logs; addLogSource may add to it or replace entries.
// The map sorts by name, so the logs come out in the same order in each run: android, audio,
// files, http and so on. The lambdas reach for their service only when a log is asked for, so
// building the table starts none of them.
std::map<std::string, Inspector::LogSource>& sources() {
    static std::map<std::string, Inspector::LogSource> map = {
        {"files", [] { return files::FileUtils::getInstance()->readLog(); }},
        {"audio", [] { return media::AudioEngine::callLog(); }},
        {"http", [] { return http::HttpClient::getInstance()->requestLog(); }},
        {"user defaults", [] { return store::UserDefault::getInstance()->operationLog(); }},
        {"keyboard", [] { return input::ImeDispatcher::getInstance()->log(); }},
        {"jni", [] { return android::Jni::callLog(); }},
        {"programs", programLines},
        {"particles", particleLines},
        {"android", androidLines},
    };
    return map;
}

// A null root stands for the running scene. The result can still be null, with no director or no
// scene running; walk accepts that, other users have to check.
const Node* rootOr(const Node* root) {
    if (root) return root;
    scene::Director* director = scene::Director::peekInstance();
    return director ? director->getRunningScene() : nullptr;
}

// Visits a node before its children, depth first, in the order getChildren gives. The root has
// depth 0. One visitor object serves the whole walk, so it can collect results, but it must not
// add or remove children while their list is being looped over.
template <class F> void walk(const Node* node, F&& visit, int depth = 0) {
    if (!node) return;
    visit(node, depth);
    for (const Node* child : node->getChildren()) walk(child, visit, depth + 1);
}

std::string fmt(float v) {
    char buf[32];
    // Six significant digits without trailing zeros: 100.5 stays 100.5, 1234567 becomes
    // 1.23457e+06. The longest such form fits the buffer easily.
    std::snprintf(buf, sizeof buf, "%g", v);
    return buf;
}

// A coordinate as the text tree prints it (six significant digits), so that 0.1f reads 0.1 and not the
// double nearest the float; not finite, it is null (JSON has no NaN).
nlohmann::ordered_json number(float v) {
    if (!std::isfinite(v)) return nullptr;
    return std::strtod(fmt(v).c_str(), nullptr);
}

// The node and its children; the depth is the scene's own, built by the game, not read from outside.
nlohmann::ordered_json json(const Node* node) {
    // The ordered variant prints its keys in the order they are inserted, so two dumps of the same
    // scene can be compared as text.
    nlohmann::ordered_json out = {
        {"class", node->className()},
        {"name", node->getName()},
        {"tag", node->getTag()},
        {"z", node->getLocalZOrder()},
        {"x", number(node->getPositionX())},
        {"y", number(node->getPositionY())},
        {"width", number(node->getContentSize().width)},
        {"height", number(node->getContentSize().height)},
        {"visible", node->isVisible()},
        {"opacity", node->getOpacity()},
    };
    if (auto* label = dynamic_cast<const scene::Label*>(node)) out["text"] = label->getString();
    if (const std::string details = node->describe(); !details.empty()) out["details"] = details;
    // Kept as the last key: ordered_json stores its members in a vector, so inserting another key
    // after this could move the array and leave the reference dangling. A node without children
    // gets an empty array, so readers find the key in each node.
    nlohmann::ordered_json& children = out["children"] = nlohmann::ordered_json::array();
    for (const Node* child : node->getChildren()) children.push_back(json(child));
    return out;
}

// The key of a program the node was given of its own (a sprite's standard program is not).
std::string ownProgram(const Node* n) {
    const Node* base = n;
    // The qualified call takes Node's own version, so a subclass's version that supplies a
    // standard program does not answer here.
    scene::GLProgramState* state = base->Node::getGLProgramState();
    if (!state || !state->getGLProgram()) return {};
    const scene::GLProgram* p = state->getGLProgram();
    if (p->getKey() == scene::GLProgram::SHADER_NAME_POSITION_TEXTURE_COLOR_NO_MVP) return {};
    // A program without a key is named by its description instead, so that it still shows up in
    // the tree.
    return p->getKey().empty() ? p->describe() : p->getKey();
}

// Lets the draw and schedule reports turn an address into a node. An address that is not found is
// reported as not in the scene and is not followed, which matters when the object behind it may be
// gone.
std::unordered_map<const void*, const Node*> nodesOfScene() {
    std::unordered_map<const void*, const Node*> map;
    walk(rootOr(nullptr), [&](const Node* n, int) { map[n] = n; });
    return map;
}

} // namespace

// One line per node, indented two blanks per level, so a node at depth 3 starts after six. Class,
// z, position and size are given for each node; the other properties appear only when they differ
// from their defaults, which keeps long trees readable.
std::string Inspector::treeText(const Node* root) const {
    std::string out;
    walk(rootOr(root), [&](const Node* n, int depth) {
        out += std::string(static_cast<size_t>(depth) * 2, ' ') + n->className();
        if (!n->getName().empty()) out += " name=\"" + n->getName() + "\"";
        if (n->getTag() != Node::kInvalidTag) out += " tag=" + std::to_string(n->getTag());
        out += " z=" + std::to_string(n->getLocalZOrder());
        out += " pos=(" + fmt(n->getPositionX()) + "," + fmt(n->getPositionY()) + ")";
        out += " size=(" + fmt(n->getContentSize().width) + "," + fmt(n->getContentSize().height) + ")";
        if (n->getScaleX() != 1 || n->getScaleY() != 1)
            out += " scale=(" + fmt(n->getScaleX()) + "," + fmt(n->getScaleY()) + ")";
        // Two unequal values cannot be given as one angle, so both are printed. Equal ones
        // collapse into a single rotation, left out at 0.
        if (n->getRotationSkewX() != n->getRotationSkewY())
            out += " rotation=(" + fmt(n->getRotationSkewX()) + "," + fmt(n->getRotationSkewY()) + ")";
        else if (n->getRotation() != 0)
            out += " rotation=" + fmt(n->getRotation());
        if (n->getSkewX() != 0 || n->getSkewY() != 0)
            out += " skew=(" + fmt(n->getSkewX()) + "," + fmt(n->getSkewY()) + ")";
        // Only a turn about x or y brings this entry up, though z is then printed with them.
        if (n->getRotation3D().x != 0 || n->getRotation3D().y != 0)
            out += " rotation3D=(" + fmt(n->getRotation3D().x) + "," + fmt(n->getRotation3D().y) + "," +
                   fmt(n->getRotation3D().z) + ")";
        if (n->getScaleZ() != 1) out += " scaleZ=" + fmt(n->getScaleZ());
        if (n->getCameraMask() != Node::kDefaultCameraMask) out += " cameras=" + std::to_string(n->getCameraMask());
        if (const std::string program = ownProgram(n); !program.empty()) out += " program=" + program;
        if (!n->isVisible()) out += " hidden";
        if (n->getOpacity() != 255) out += " opacity=" + std::to_string(n->getOpacity());
        std::string details = n->describe();
        if (!details.empty()) out += " " + details;
        out += "\n";
    });
    return out;
}

// Gives compact JSON on one line, as an indent of -1 asks for, with characters beyond ASCII left
// as UTF-8. With nothing to show, the answer is the JSON literal null, so the result still parses.
std::string Inspector::treeJson(const Node* root) const {
    const Node* top = rootOr(root);
    if (!top) return "null";
    // Texts the game shows may hold bytes that are not UTF-8: they are replaced, never a failure.
    return json(top).dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

// The name has to match exactly. All matches are returned, parents before their children and
// hidden nodes included. The walk is const, hence the cast for callers that want to act on a node.
// The pointers are not retained: they hold only as long as the scene keeps the nodes.
std::vector<Node*> Inspector::findByName(const std::string& name) const {
    std::vector<Node*> found;
    walk(rootOr(nullptr), [&](const Node* n, int) {
        if (n->getName() == name) found.push_back(const_cast<Node*>(n));
    });
    return found;
}

// Several nodes may share a tag, and asking for Node::kInvalidTag lists the untagged ones.
std::vector<Node*> Inspector::findByTag(int tag) const {
    std::vector<Node*> found;
    walk(rootOr(nullptr), [&](const Node* n, int) {
        if (n->getTag() == tag) found.push_back(const_cast<Node*>(n));
    });
    return found;
}

std::vector<Node*> Inspector::findByText(const std::string& text) const {
    std::vector<Node*> found;
    walk(rootOr(nullptr), [&](const Node* n, int) {
        auto* label = dynamic_cast<const scene::Label*>(n);
        // A part of the text is enough and case counts: "tar" finds "Start", "TAR" does not. An
        // empty text matches each label.
        if (label && label->getString().find(text) != std::string::npos) found.push_back(const_cast<Node*>(n));
    });
    return found;
}

// Reads the draw list, not the tree, so a label that was not recorded for drawing is missing here
// even if its node exists. The texts come in drawing order.
std::vector<std::string> Inspector::visibleTexts() const {
    std::vector<std::string> texts;
    scene::Director* director = scene::Director::peekInstance();
    if (!director) return texts;
    const Node* last = nullptr;
    for (const auto& c : director->getRenderer()->drawList()) {
        if (c.text.empty()) {
            // A command without text ends the run, so a later text of the same node starts an
            // entry of its own.
            last = nullptr;
            continue;
        }
        // One label may be drawn by several commands in a row; their pieces are joined again.
        // "Hel" and "lo" from the same node give the single entry "Hello".
        if (c.node == last) {
            texts.back() += c.text;
        } else {
            texts.push_back(c.text);
        }
        last = c.node;
    }
    return texts;
}

// Describes the scheduler's entries, in its order. A timed entry reads, after its node, "key=blink
// interval=0.5 repeat=forever runs=12", with the delay only when it is above zero. A per-frame
// entry has no interval and gives its priority instead.
std::vector<std::string> Inspector::schedules() const {
    std::vector<std::string> lines;
    scene::Director* director = scene::Director::peekInstance();
    if (!director) return lines;
    auto nodes = nodesOfScene();
    for (const auto& e : director->getScheduler()->entries()) {
        if (e.priority == scene::Scheduler::kPrioritySystem) continue; // the action manager
        // The target need not be a node of the running scene, so it is looked up by address only.
        auto found = nodes.find(e.target);
        std::string line = found != nodes.end() ? found->second->identity() : "(not in the scene)";
        if (e.perFrame) {
            line += " update priority=" + std::to_string(e.priority);
        } else {
            line += " key=" + e.key + " interval=" + fmt(e.interval);
            // kRepeatForever is a marker rather than a count, so it is printed as a word.
            line +=
                " repeat=" + (e.repeat == scene::kRepeatForever ? std::string("forever") : std::to_string(e.repeat));
            if (e.delay > 0) line += " delay=" + fmt(e.delay);
            line += " runs=" + std::to_string(e.runs);
        }
        if (e.paused) line += " paused";
        lines.push_back(line);
    }
    return lines;
}

std::vector<std::string> Inspector::runningActions() const {
    std::vector<std::string> lines;
    scene::Director* director = scene::Director::peekInstance();
    if (!director) return lines;
    // Actions come from the manager rather than from a walk, so those on nodes outside the running
    // scene are listed too.
    for (const auto& [node, action] : director->getActionManager()->runningActions()) {
        std::string line = node->identity() + ": " + action->describe();
        if (action->getTag() != scene::Action::INVALID_TAG) line += " tag=" + std::to_string(action->getTag());
        lines.push_back(line);
    }
    return lines;
}

// Lists the draw commands that are more than plain pictures: lines, shapes, clipping, meshes and
// whatever uses a program of its own. The order is that of the draw list, so a clip's begin,
// content and end frame the commands they apply to.
std::vector<std::string> Inspector::customDraws() const {
    std::vector<std::string> lines;
    scene::Director* director = scene::Director::peekInstance();
    if (!director) return lines;
    auto nodes = nodesOfScene();
    using Kind = scene::DrawCommand::Kind;
    using C = scene::DrawCommand;
    for (const scene::DrawCommand& c : director->getRenderer()->drawList()) {
        // An ordinary quad names no program and would only swell the report. One that does name a
        // program goes on to the default case, as "picture".
        if (c.kind == Kind::Quad && c.extras().program.empty()) continue;
        auto found = nodes.find(c.node);
        std::string line = found != nodes.end() ? found->second->identity() : std::string("(not in the scene)");
        auto point = [](const core::Vec2& p) { return "(" + fmt(p.x) + "," + fmt(p.y) + ")"; };
        const std::string colour = "colour=(" + std::to_string(c.color.r) + "," + std::to_string(c.color.g) + "," +
                                   std::to_string(c.color.b) + "," + std::to_string(c.opacity) + ")";
        switch (c.kind) {
        case Kind::Line:
            // A line keeps its two ends in the BL and BR corners, whereas the shapes below are
            // given by the diagonal from BL to TR.
            line += " line " + point(c.corners[C::BL]) + "-" + point(c.corners[C::BR]) + " width=" + fmt(c.lineWidth) +
                    " " + colour;
            break;
        case Kind::Rect:
            line += " rect " + point(c.corners[C::BL]) + "-" + point(c.corners[C::TR]) + " width=" + fmt(c.lineWidth) +
                    " " + colour;
            break;
        case Kind::Triangles:
            // Three points make a triangle, so 12 points are reported as 4. The corners give the
            // box around them.
            line += " triangles=" + std::to_string(c.extras().points.size() / 3) + " box " + point(c.corners[C::BL]) +
                    "-" + point(c.corners[C::TR]) + " " + colour;
            break;
        case Kind::ClipBegin:
            line += " clip begin alphaThreshold=" + fmt(c.extras().alphaThreshold) +
                    (c.extras().inverted ? " inverted" : "");
            break;
        case Kind::ClipContent: line += " clip content"; break;
        case Kind::ClipEnd: line += " clip end"; break;
        default:
            // Takes the kinds without a case of their own, which includes custom commands, meshes
            // and quads with a program.
            line += std::string(c.kind == Kind::Custom ? " custom"
                                : c.kind == Kind::Mesh ? " mesh"
                                                       : " picture") +
                    " program=" + c.extras().program +
                    " texture=" + (c.texture ? c.texture->getDebugName() : std::string("none")) +
                    " vertices=" + std::to_string(c.vertexCount) + " z=" + fmt(c.globalZ);
            for (const scene::UniformValue& u : c.extras().uniforms)
                if (u.name.rfind("CC_", 0) != 0) line += " " + u.text();
            break;
        }
        lines.push_back(line);
    }
    return lines;
}

std::vector<std::string> Inspector::touchLog() const {
    scene::Director* director = scene::Director::peekInstance();
    return director ? director->getEventDispatcher()->touchLog() : std::vector<std::string>();
}

// A name already in use is replaced, built-in logs included. The source has to be callable, as log
// invokes it without testing.
void Inspector::addLogSource(const std::string& name, LogSource source) {
    sources()[name] = std::move(source);
}

std::vector<std::string> Inspector::logNames() {
    std::vector<std::string> names;
    for (const auto& [name, source] : sources()) names.push_back(name);
    return names;
}

std::vector<std::string> Inspector::log(const std::string& name) {
    auto found = sources().find(name);
    // An unknown name gives the same empty answer as a log with no lines; logNames tells the two
    // apart. The source runs anew at each request, so the lines are current.
    return found == sources().end() ? std::vector<std::string>() : found->second();
}

namespace {
// Empty until a source is set. Like its two siblings below, it is built at first use and so does
// not depend on the order in which files are initialised.
Inspector::WorldObjectSource& worldSource() {
    static Inspector::WorldObjectSource source;
    return source;
}

Inspector::WindowSource& windowSource() {
    static Inspector::WindowSource source;
    return source;
}

// Whether the node and every node above it are visible.
bool Shows(const Node* node) {
    for (const Node* n = node; n; n = n->getParent())
        if (!n->isVisible()) return false;
    return true;
}

Inspector::WorldTouchSource& touchSource() {
    static Inspector::WorldTouchSource source;
    return source;
}
} // namespace

// Gives for example: classType=3 Knight id=7 name="Rook" pos=(1,2.5,0) hp=80/100. An empty class
// name is left out, while an empty name still shows its quotes.
std::string WorldObjectRow::line() const {
    std::string out = "classType=" + std::to_string(classType);
    if (!className.empty()) out += " " + className;
    out += " id=" + std::to_string(id) + " name=\"" + name + "\" pos=(" + fmt(x) + "," + fmt(y) + "," + fmt(z) +
           ") hp=" + std::to_string(hp) + "/" + std::to_string(maxHp);
    return out;
}

// An empty function takes the source away again, as Host::shutdownEngine does with nullptr before
// it ends the scene.
void Inspector::setWorldObjectSource(WorldObjectSource source) {
    worldSource() = std::move(source);
}

bool Inspector::hasWorldObjectSource() {
    return static_cast<bool>(worldSource());
}

std::vector<WorldObjectRow> Inspector::worldObjects() {
    // A copy: the source may replace itself while it answers.
    WorldObjectSource source = worldSource();
    // No source and a source without objects give the same empty list; hasWorldObjectSource makes
    // the difference visible.
    return source ? source() : std::vector<WorldObjectRow>();
}

void Inspector::setWindowSource(WindowSource source) {
    windowSource() = std::move(source);
}

bool Inspector::hasWindowSource() {
    return static_cast<bool>(windowSource());
}

// For each window it gives a line with the class name, then the labels a player could read in it,
// each with its control and its centre in world coordinates.
std::vector<std::string> Inspector::windowLabels() const {
    std::vector<std::string> lines;
    // Taken as a copy, so the source may be replaced during the call.
    WindowSource source = windowSource();
    if (!source) return lines;
    for (const WindowRow& row : source()) {
        if (!row.node) continue;
        // A hidden window keeps its own line but lists no labels, because Shows fails for whatever
        // is below it.
        lines.push_back(row.className + (Shows(row.node) ? "" : " (hidden)"));
        walk(row.node, [&](const Node* n, int) {
            auto* label = dynamic_cast<const scene::Label*>(n);
            if (!label || label->getString().empty() || !Shows(n)) return;
            const core::Size& size = n->getContentSize();
            // The centre is taken in the label's own space and then converted: a label of 100 by
            // 40 passes (50, 20).
            const core::Vec2 centre = n->convertToWorldSpace({size.width / 2, size.height / 2});
            // The control it belongs to: the nearest node at or above it, below the window, with a tag.
            int control = -1;
            // Negative tags are passed over and 0 counts as a tag. The climb ends below the
            // window, so the window's own tag is not mistaken for a control: an untagged label in
            // a button tagged 12 gives 12, one lying directly in the window gives -1.
            for (const Node* up = n; up && up != row.node && control < 0; up = up->getParent())
                if (up->getTag() >= 0) control = up->getTag();
            lines.push_back("  label \"" + label->getString() + "\" control=" + std::to_string(control) + " at (" +
                            fmt(centre.x) + "," + fmt(centre.y) + ")");
        });
    }
    return lines;
}

std::vector<std::string> Inspector::skeletons() const {
    std::vector<std::string> lines;
    // Hidden skeletons are listed as well and marked, unlike hidden labels, which windowLabels
    // drops.
    walk(rootOr(nullptr), [&](const Node* n, int) {
        if (auto* skeleton = dynamic_cast<const spine::SkeletonAnimation*>(n))
            lines.push_back(skeleton->describe() + (Shows(n) ? "" : " (hidden)"));
    });
    return lines;
}

void Inspector::setWorldTouchSource(WorldTouchSource source) {
    touchSource() = std::move(source);
}

bool Inspector::worldTouchPixel(const WorldTouch& what, float& pixelX, float& pixelY) {
    WorldTouchSource source = touchSource();
    // Without a source the answer is false and both pixel values stay as the caller left them;
    // otherwise it is up to the source to fill them.
    return source && source(what, pixelX, pixelY);
}

// Each section has its heading even when nothing follows, so a reader can tell an empty report
// from one that was not made.
std::string Inspector::dump() const {
    std::string out = "== tree\n" + treeText();
    out += "== visible texts\n";
    for (const auto& t : visibleTexts()) out += t + "\n";
    out += "== schedules\n";
    for (const auto& s : schedules()) out += s + "\n";
    out += "== actions\n";
    for (const auto& a : runningActions()) out += a + "\n";
    out += "== custom draws\n";
    for (const auto& d : customDraws()) out += d + "\n";
    out += "== touches\n";
    for (const auto& t : touchLog()) out += t + "\n";
    out += "== windows\n";
    // Says why the section is empty, as a registered source with no open window would look the
    // same.
    if (!hasWindowSource()) out += "(no windows: no window source is registered)\n";
    for (const auto& line : windowLabels()) out += line + "\n";
    out += "== skeletons\n";
    for (const auto& line : skeletons()) out += line + "\n";
    out += "== world objects\n";
    if (!hasWorldObjectSource()) out += "(no world: the game has registered no world-object source)\n";
    for (const auto& row : worldObjects()) out += row.line() + "\n";
    // The logs come last, one section per registered name, so a log added through addLogSource
    // appears without a change here.
    for (const auto& name : logNames()) {
        out += "== log " + name + "\n";
        for (const auto& line : log(name)) out += line + "\n";
    }
    return out;
}

} // namespace plat::host

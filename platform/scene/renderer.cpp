/*
 * Collects draw commands and turns them into the final ordered list. finish sorts the main list by
 * global z within each camera pass and then calls render, which runs queued callbacks and puts
 * what they emit in place of their Pending entries. Sorting comes first, so that a callback's
 * output lands at its z position. Lists with callbacks are tracked by pointer in m_pendingLists,
 * so a list must be forgotten before it goes away. Texts, extras and vectors are recycled through
 * spare pools.
 */
#include "platform/scene/renderer.h"

#include <algorithm>

#include "platform/core/log.h"
#include "platform/gfx/texture2d.h"
#include "platform/scene/camera.h"
#include "platform/scene/custom_command.h"
#include "platform/scene/label.h"
#include "platform/scene/mesh_command.h"
#include "platform/scene/node.h"

namespace plat::scene {

// While queued, a Pending entry points at this object; forget blanks that pointer so that
// flushList does not call into freed memory.
CustomCommand::~CustomCommand() {
    if (m_queuedIn) m_queuedIn->forget(this);
}

const DrawExtras& DrawCommand::ExtrasBox::defaults() {
    static const DrawExtras none;
    return none;
}

void DrawExtras::clearUniforms() {
    for (UniformValue& value : uniforms) m_spareUniforms.push_back(std::move(value));
    uniforms.clear();
}

void DrawExtras::setUniforms(const std::vector<UniformValue>& values) {
    // The old values go to the spares and are then refilled from the back: with three old and two
    // new, two are reused and one stays spare. The argument must not be this object's own list,
    // which is emptied here.
    clearUniforms();
    for (const UniformValue& value : values) {
        if (m_spareUniforms.empty()) {
            uniforms.push_back(value);
            continue;
        }
        uniforms.push_back(std::move(m_spareUniforms.back()));
        m_spareUniforms.pop_back();
        uniforms.back() = value;
    }
}

namespace {

// Set once the thread's spares are gone (commands of objects that outlive them, destroyed at exit,
// free their extras outright).
thread_local bool t_sparesGone = false;

// The thread's extras let go, up to a frame's worth of them; the rest are freed.
struct SpareExtras {
    static constexpr size_t kKept = 4096;
    std::vector<DrawExtras*> spares;
    // Room for the full pool is taken up front, so the push_back in release, which is noexcept,
    // never has to reallocate.
    SpareExtras() { spares.reserve(kKept); }
    ~SpareExtras() {
        t_sparesGone = true;
        for (DrawExtras* extras : spares) delete extras;
        spares.clear();
    }
    SpareExtras(const SpareExtras&) = delete;
    SpareExtras& operator=(const SpareExtras&) = delete;
};

SpareExtras& Spares() {
    thread_local SpareExtras spares;
    return spares;
}

// The defaults again, the strings and lists keeping their room.
void Reset(DrawExtras& extras) {
    extras.program.clear();
    extras.clearUniforms();
    extras.cornerColors = false;
    for (core::Color4B& color : extras.colors) color = core::Color4B();
    extras.custom = nullptr;
    // Drops the shared mesh now, so a spare does not keep its data alive.
    extras.mesh.reset();
    extras.points.clear();
    extras.alphaThreshold = 1;
    extras.inverted = false;
}

} // namespace

DrawExtras* DrawCommand::ExtrasBox::acquire() {
    if (t_sparesGone) return new DrawExtras();
    std::vector<DrawExtras*>& spares = Spares().spares;
    if (spares.empty()) return new DrawExtras();
    DrawExtras* extras = spares.back();
    spares.pop_back();
    return extras;
}

DrawExtras* DrawCommand::ExtrasBox::copyOf(const DrawExtras& extras) {
    DrawExtras* copy = acquire();
    *copy = extras;
    return copy;
}

void DrawCommand::ExtrasBox::release(DrawExtras* extras) noexcept {
    if (!extras) return;
    if (t_sparesGone) {
        delete extras;
        return;
    }
    Reset(*extras);
    std::vector<DrawExtras*>& spares = Spares().spares;
    if (spares.size() < SpareExtras::kKept)
        spares.push_back(extras);
    else
        delete extras;
}

std::string DrawCommand::textureName() const {
    if (texture) return texture->getDebugName();
    if (auto* label = dynamic_cast<const Label*>(node)) return "font:" + label->fontFile();
    return {};
}

void Renderer::clear() {
    // The main list is about to be emptied, so it must not stay queued for callbacks. Pending
    // captures are left alone.
    if (!m_pendingLists.empty()) forgetList(&m_commands);
    // Texts past the string's own room are kept for the next frame's labels (a bounded number).
    constexpr size_t kMaxSpareTexts = 256;
    // A string of this capacity has no separate buffer to keep: where it is 15, a capacity of 30
    // is saved and 15 is not.
    const size_t inPlace = std::string().capacity();
    for (DrawCommand& c : m_commands)
        if (c.text.capacity() > inPlace && m_spareTexts.size() < kMaxSpareTexts) {
            c.text.clear();
            m_spareTexts.push_back(std::move(c.text));
        }
    m_commands.clear();
    m_passStarts.clear();
    m_unsorted = false;
    m_drawnBatches = m_drawnVertices = 0;
}

void Renderer::addCommand(DrawCommand command) {
    stamp(command);
    auto& list = currentList();
    list.push_back(std::move(command));
    noteOrder(list);
}

DrawCommand& Renderer::newCommand(const Node* node) {
    return newCommand(node, node ? node->getGlobalZOrder() : 0);
}

void Renderer::setText(DrawCommand& command, const std::string& text) {
    // A spare is sought only when the command's own room is too small. With spares of 20, 64 and
    // 30 and a text of 40, the 64 is taken, the outgrown string moves to the back and is dropped,
    // and 20 and 30 remain.
    if (text.size() > command.text.capacity())
        for (size_t i = m_spareTexts.size(); i-- > 0;)
            if (m_spareTexts[i].capacity() >= text.size()) {
                command.text.swap(m_spareTexts[i]);
                m_spareTexts[i].swap(m_spareTexts.back());
                m_spareTexts.pop_back();
                break;
            }
    command.text.assign(text);
}

void Renderer::finish() {
    if (m_unsorted) {
        auto byZ = [](const DrawCommand& a, const DrawCommand& b) { return a.globalZ < b.globalZ; };
        size_t from = 0;
        // Each pass is sorted on its own, so a later camera's commands stay behind an earlier
        // one's: ten commands with starts 4 and 7 are sorted as 0-3, 4-6 and 7-9. The stable sort
        // keeps the recorded order among equal z.
        for (size_t start : m_passStarts) {
            start = std::min(start, m_commands.size());
            std::stable_sort(m_commands.begin() + static_cast<std::ptrdiff_t>(from),
                             m_commands.begin() + static_cast<std::ptrdiff_t>(start), byZ);
            from = start;
        }
        std::stable_sort(m_commands.begin() + static_cast<std::ptrdiff_t>(from), m_commands.end(), byZ);
        m_unsorted = false;
    }
    // Running the callbacks can change the list's length, so these indices would no longer fit.
    m_passStarts.clear();
    render();
}

void Renderer::addCommand(const MeshCommand* command) {
    if (!command || command->getIndexCount() <= 0) return;
    std::shared_ptr<const MeshDraw> mesh = command->snapshot(m_camera);
    // Checked before newCommand, so an incomplete mesh leaves no half-filled entry in the list.
    if (!mesh->vertices || !mesh->indices) return;
    DrawCommand& c = newCommand(m_drawingNode, command->getGlobalZOrder());
    c.kind = DrawCommand::Kind::Mesh;
    c.texture = mesh->texture;
    c.blend = mesh->blend ? mesh->blendFunc : BlendFunc::DISABLE;
    c.vertexCount = static_cast<unsigned>(mesh->indexCount);
    DrawExtras& extras = c.editExtras();
    extras.program = mesh->programKey;
    extras.mesh = std::move(mesh);
}

void Renderer::setCamera(const Camera* camera) {
    m_camera = camera;
    m_cameraMask = camera ? static_cast<unsigned short>(camera->getCameraFlag()) : 1;
}

void Renderer::beginCameraPass() {
    // The first pass starts at index 0 without an entry; finish sorts the last one up to the
    // list's end.
    if (!m_commands.empty()) m_passStarts.push_back(m_commands.size());
}

void Renderer::addCommand(CustomCommand* command) {
    if (!command) return;
    auto& list = currentList();
    DrawCommand& c = list.emplace_back();
    c.kind = DrawCommand::Kind::Pending;
    c.node = m_drawingNode;
    c.globalZ = command->getGlobalZOrder();
    c.editExtras().custom = command;
    stamp(c);
    noteOrder(list);
    command->m_queuedIn = this;
    // A list is noted once, however many callbacks it holds, since one flush runs them all.
    if (std::find(m_pendingLists.begin(), m_pendingLists.end(), &list) == m_pendingLists.end())
        m_pendingLists.push_back(&list);
}

void Renderer::render() {
    // A callback may queue more; a bounded number of rounds keeps a callback that always does from
    // running for ever.
    for (int round = 0; round < 8 && !m_pendingLists.empty(); ++round) {
        // The lists of this round, in the room the last round's took: a steady frame allocates none.
        std::vector<std::vector<DrawCommand>*> lists;
        lists.swap(m_spareListsRoom);
        // Taking the pending lists out leaves an empty one to add to; lists noted by callbacks
        // wait for the next round.
        lists.swap(m_pendingLists);
        for (auto* list : lists) flushList(*list);
        lists.clear();
        if (lists.capacity() > m_spareListsRoom.capacity()) lists.swap(m_spareListsRoom);
    }
}

namespace {
Renderer* g_running = nullptr;
} // namespace

Renderer* Renderer::running() {
    return g_running;
}

void Renderer::flushList(std::vector<DrawCommand>& list) {
    // The list is made anew in the room of the one the last flush replaced (a flush inside a callback
    // finds none and makes its own).
    std::vector<DrawCommand> out;
    out.swap(m_spareFlushRoom);
    out.reserve(list.size() + 8);
    // Entries keep their order and a callback's output takes its place: A, pending, B becomes A,
    // X, Y, B if the callback emits X and Y.
    for (DrawCommand& c : list) {
        if (c.kind != DrawCommand::Kind::Pending) {
            out.push_back(std::move(c));
            continue;
        }
        const CustomCommand* command = c.extras().custom;
        if (!command) continue; // it went before it ran
        // Cleared before the call, so that a callback queueing its command again has the new mark
        // kept.
        command->m_queuedIn = nullptr;
        if (!command->func) continue;
        // Saved and put back because a callback can itself cause a flush; the outer one must go on
        // writing to its own list.
        const DrawCommand* outerRunning = m_running;
        std::vector<DrawCommand>* outerOut = m_runningOut;
        Renderer* outerRenderer = g_running;
        m_running = &c;
        m_runningOut = &out;
        g_running = this;
        // A copy is called, so the callback may replace or destroy its own command while it runs.
        std::function<void()> func = command->func;
        func();
        g_running = outerRenderer;
        m_running = outerRunning;
        m_runningOut = outerOut;
    }
    list.swap(out);
    out.clear();
    if (out.capacity() > m_spareFlushRoom.capacity()) out.swap(m_spareFlushRoom);
}

DrawCommand& Renderer::newImmediateCommand() {
    if (m_running && m_runningOut) {
        // Inside a callback the new command takes the pending entry's node, z, target and scissor.
        // The reference holds only until the list next grows.
        DrawCommand& c = m_runningOut->emplace_back();
        c.node = m_running->node;
        c.globalZ = m_running->globalZ;
        c.target = m_running->target;
        c.scissor = m_running->scissor;
        c.scissorRect = m_running->scissorRect;
        return c;
    }
    return newCommand(m_drawingNode, 0);
}

// Blanks the pointer but leaves the entry in its list; flushList drops it later.
void Renderer::forget(const CustomCommand* command) {
    for (auto* list : m_pendingLists)
        for (DrawCommand& c : *list)
            if (c.kind == DrawCommand::Kind::Pending && c.extras().custom == command) c.editExtras().custom = nullptr;
}

void Renderer::forgetList(const std::vector<DrawCommand>* list) {
    // Only the address is compared; the list itself is neither read nor emptied.
    m_pendingLists.erase(std::remove(m_pendingLists.begin(), m_pendingLists.end(), list), m_pendingLists.end());
}

size_t Renderer::pendingCustomCommands() const {
    size_t n = 0;
    for (const auto* list : m_pendingLists)
        for (const DrawCommand& c : *list)
            if (c.kind == DrawCommand::Kind::Pending && c.extras().custom) ++n;
    return n;
}

// `mark` is an index into the current list, so the same target must be current as when it was
// taken; one at or past the end changes nothing.
void Renderer::setBlendSince(size_t mark, const BlendFunc& blend) {
    auto& list = currentList();
    for (size_t i = mark; i < list.size(); ++i) list[i].blend = blend;
}

void Renderer::pushTarget(const gfx::Texture2D* texture, std::vector<DrawCommand>* capture) {
    // A null capture pushes nothing, so it must not be matched by a popTarget, which would remove
    // an outer target.
    if (!capture) return;
    m_targets.push_back({texture, capture});
}

void Renderer::popTarget() {
    if (m_targets.empty()) {
        core::Log::write(core::kError, "plat", "Renderer::popTarget without a target");
        return;
    }
    m_targets.pop_back();
}

const gfx::Texture2D* Renderer::currentTarget() const {
    return m_targets.empty() ? nullptr : m_targets.back().texture;
}

void Renderer::pushScissor(const core::Rect& worldRect) {
    core::Rect r = worldRect;
    // The top is already cut to those below it, so one intersection is enough. With an outer span
    // of 0 to 100, 80 to 150 becomes 80 to 100, and 120 to 150 gets width 0.
    if (!m_scissors.empty()) {
        const core::Rect& outer = m_scissors.back();
        float x0 = std::max(r.getMinX(), outer.getMinX()), y0 = std::max(r.getMinY(), outer.getMinY());
        float x1 = std::min(r.getMaxX(), outer.getMaxX()), y1 = std::min(r.getMaxY(), outer.getMaxY());
        r = core::Rect(x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0));
    }
    m_scissors.push_back(r);
}

void Renderer::popScissor() {
    if (m_scissors.empty()) {
        core::Log::write(core::kError, "plat", "Renderer::popScissor without a scissor");
        return;
    }
    m_scissors.pop_back();
}

} // namespace plat::scene

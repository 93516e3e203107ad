#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/geometry.h"
#include "platform/scene/affine.h"
#include "platform/scene/blend.h"
#include "platform/scene/gl_program.h"

// The recording renderer: nothing is drawn, each frame's visit leaves an ordered list of what would be
// drawn, with everything a GL back end needs to replay it. Commands keep their visit order, then are
// sorted (stably) by global z when the frame ends.
//
// Two states go with every command as it is recorded: the scissor rectangle (clipping nodes push and
// pop it while they visit their children; nested rectangles are cut by the ones around them) and the
// render target (the screen, or a render texture between its begin and end: those commands go to the
// render texture's own capture, not to the frame's list).
namespace plat::gfx {
class Texture2D;
}

namespace plat::scene {

class Camera;
class CustomCommand;
class MeshCommand;
class Node;
struct MeshDraw;

// What few commands carry: a program of their own, colours per corner, a mesh, triangles, a clip's
// stencil test, a queued custom command. Held apart so that the common command (a picture) stays small.
struct DrawExtras {
    std::string program;                   // the program's key: custom draws and nodes with their own program
    std::vector<UniformValue> uniforms;    // its uniform values at the draw
    bool cornerColors = false;             // a colour per corner (gradients, custom draws with vertex colours)
    core::Color4B colors[4];               // in corner order, with their alpha
    const CustomCommand* custom = nullptr; // Pending only
    std::shared_ptr<const MeshDraw> mesh;  // Mesh only
    std::vector<core::Vec2> points;        // Triangles: world space, three corners a triangle
    // ClipBegin: a stencil pixel counts where its alpha is above the threshold (1: every pixel the
    // stencil draws); inverted, the content shows outside the stencil instead.
    float alphaThreshold = 1;
    bool inverted = false;

    // `uniforms` set to a copy of the values, in the room of the values an earlier draw held.
    void setUniforms(const std::vector<UniformValue>& values);
    // `uniforms` emptied, its values kept aside for their strings' room.
    void clearUniforms();

private:
    std::vector<UniformValue> m_spareUniforms;
};

struct DrawCommand {
    // Quad: a picture or a plain colour (a sprite, a layer, a glyph run). Custom: a draw of a custom
    // render command, through its program. Line: corners BL to BR. Rect: the outline through the four
    // corners. Pending: a custom render command not run yet (never left in a finished list). Mesh: the
    // vertices and indices of the extras' `mesh` (a mesh command, a 3D sprite's model); `rect` is then
    // empty. Triangles: filled triangles in the plain colour, three of the extras' `points` each (a draw
    // node's shapes). ClipBegin, ClipContent, ClipEnd: a clipping node's marks around what it draws: the
    // commands between ClipBegin and ClipContent are its stencil (they mark where the content may show
    // and are not seen themselves), those up to the matching ClipEnd its content; clips nest.
    enum class Kind : uint8_t { Quad, Custom, Line, Rect, Pending, Mesh, Triangles, ClipBegin, ClipContent, ClipEnd };

    // Corner order of `corners` and `uv`: the picture's bottom-left, bottom-right, top-right and
    // top-left. A flipped picture keeps its corners and swaps their texture coordinates.
    enum Corner { BL = 0, BR = 1, TR = 2, TL = 3 };

    // Provided, so that a command made in place (emplace_back()) is not zero-filled whole before its
    // members take their values: ten thousand sprites a frame paid more for that than for their draws.
    DrawCommand() {}

    const Node* node = nullptr;              // valid until the node goes
    const gfx::Texture2D* texture = nullptr; // null: plain colour, or a label's glyph (its font is the label's)
    const gfx::Texture2D* target = nullptr;  // null: the screen; else the render texture's texture
    const Camera* camera = nullptr;          // the camera visiting when it was recorded (null: none)
    core::Vec2 corners[4];                   // world space: design units, lower-left origin
    core::Vec2 uv[4];                        // 0..1 across the texture, origin at its top-left pixel
    core::Rect rect;                         // the axis-aligned box around the corners
    core::Rect textureRect;                  // the part of the texture shown, in texture pixels
    core::Rect scissorRect;                  // world space
    BlendFunc blend;
    float globalZ = 0;
    unsigned vertexCount = 4; // vertices of a custom draw (more than four: the corners frame them)
    float lineWidth = 1;      // lines and rectangles
    core::Color3B color;
    uint8_t opacity = 255;
    Kind kind = Kind::Quad;
    bool rotated = false; // the part is stored turned 90 degrees clockwise
    bool flipX = false;
    bool flipY = false;
    bool scissor = false; // drawing is clipped to scissorRect
    std::string text;     // labels: the text drawn

    // The rarer parts: the shared defaults while the command has none of its own.
    const DrawExtras& extras() const { return m_extras.get(); }
    // The command's own rarer parts, made on first use.
    DrawExtras& editExtras() { return m_extras.edit(); }
    bool hasExtras() const { return m_extras.has(); }

    // The texture's debug name, "font:" and the label's font file for glyphs, or empty for plain colour.
    std::string textureName() const;
    // Sets the corners from a local rectangle through `transform` and the box around them.
    template <class Transform> void setQuad(const Transform& transform, const core::Rect& local) {
        const float x0 = local.origin.x, y0 = local.origin.y;
        const float x1 = x0 + local.size.width, y1 = y0 + local.size.height;
        corners[BL] = transform.apply({x0, y0});
        corners[BR] = transform.apply({x1, y0});
        corners[TR] = transform.apply({x1, y1});
        corners[TL] = transform.apply({x0, y1});
        updateBox();
    }
    void updateBox() {
        float minX = corners[0].x, maxX = minX, minY = corners[0].y, maxY = minY;
        for (int i = 1; i < 4; ++i) {
            const float x = corners[i].x, y = corners[i].y;
            minX = x < minX ? x : minX, maxX = x > maxX ? x : maxX;
            minY = y < minY ? y : minY, maxY = y > maxY ? y : maxY;
        }
        rect = core::Rect(minX, minY, maxX - minX, maxY - minY);
    }

private:
    // One owned pointer, copied deeply with the command; null (the common case) reads as the defaults.
    // The extras live in boxes of the thread that let them go, kept with their strings' and lists'
    // room: a steady frame's commands take them back without allocating. A box taken back holds the
    // defaults.
    class ExtrasBox {
    public:
        ExtrasBox() = default;
        ExtrasBox(const ExtrasBox& other) : m_p(other.m_p ? copyOf(*other.m_p) : nullptr) {}
        ExtrasBox(ExtrasBox&& other) noexcept : m_p(other.m_p) { other.m_p = nullptr; }
        ExtrasBox& operator=(const ExtrasBox& other) {
            if (this != &other) {
                DrawExtras* copy = other.m_p ? copyOf(*other.m_p) : nullptr;
                release(m_p);
                m_p = copy;
            }
            return *this;
        }
        ExtrasBox& operator=(ExtrasBox&& other) noexcept {
            if (this != &other) {
                release(m_p);
                m_p = other.m_p;
                other.m_p = nullptr;
            }
            return *this;
        }
        ~ExtrasBox() { release(m_p); }
        bool has() const { return m_p != nullptr; }
        const DrawExtras& get() const { return m_p ? *m_p : defaults(); }
        DrawExtras& edit() { return m_p ? *m_p : *(m_p = acquire()); }

    private:
        static const DrawExtras& defaults();
        // Extras with the defaults, from the thread's spares when it has one.
        static DrawExtras* acquire();
        static DrawExtras* copyOf(const DrawExtras& extras);
        // Back to the thread's spares (freed when they are full); nothing for null.
        static void release(DrawExtras* extras) noexcept;
        DrawExtras* m_p = nullptr;
    };
    ExtrasBox m_extras;
};

class Renderer {
public:
    // Empties the frame's list (render-texture captures are theirs to keep) and the statistics.
    void clear();
    // Records a command, stamped with the current scissor and target.
    void addCommand(DrawCommand command);
    // A new command at the end of the current list for the node, with its global z, stamped like
    // addCommand; the reference holds until the next command is recorded.
    DrawCommand& newCommand(const Node* node, float globalZ) {
        auto& list = currentList();
        DrawCommand& c = list.emplace_back();
        c.node = node;
        c.globalZ = globalZ;
        stamp(c);
        // As noteOrder, with the command just made and the one before it at hand.
        if (&list == &m_commands && &c != list.data() && globalZ < (&c - 1)->globalZ) m_unsorted = true;
        return c;
    }
    DrawCommand& newCommand(const Node* node);
    // `command.text` set to `text` in the room of a text an earlier frame's command held: a label
    // drawn every frame does not make its text again.
    void setText(DrawCommand& command, const std::string& text);
    // Sorts the frame's list by global z, keeping the visit order among equal values (a list already
    // in order is left as it is), then runs the custom commands still queued.
    void finish();

    // Queues a custom render command at its global z where the visit is now (stamped like a command).
    void addCommand(CustomCommand* command);
    // Records a mesh draw as the command is now, with the visiting camera's matrices; a command
    // without vertices, indices or a count is not recorded.
    void addCommand(const MeshCommand* command);

    // The camera whose visit is running: commands are stamped with it, and nodes outside its mask are
    // not drawn. Null: the default camera's mask, no camera on the commands.
    void setCamera(const Camera* camera);
    const Camera* camera() const { return m_camera; }
    unsigned short cameraMask() const { return m_cameraMask; }
    // A new camera's visit starts: its commands are sorted by global z among themselves, after the
    // commands of the cameras before it.
    void beginCameraPass();
    // Runs every queued custom command now, in every list (the immediate flush a capture asks for).
    void render();
    // A command recorded by a GL call: in the place of the custom command running now, else at the
    // end of the current list.
    DrawCommand& newImmediateCommand();
    // The node whose draw is running (the visit sets it); custom draws are recorded as that node's.
    void setDrawingNode(const Node* node) { m_drawingNode = node; }
    const Node* drawingNode() const { return m_drawingNode; }
    // A queued command that goes before it ran, and a capture list that goes with its render texture.
    void forget(const CustomCommand* command);
    void forgetList(const std::vector<DrawCommand>* list);
    size_t pendingCustomCommands() const;
    // The renderer running a custom command's callback now (its GL calls record there), or null.
    static Renderer* running();

    // Draw statistics of the frame, as draws report them.
    void addDrawnBatches(unsigned n) { m_drawnBatches += n; }
    void addDrawnVertices(unsigned n) { m_drawnVertices += n; }
    unsigned getDrawnBatches() const { return m_drawnBatches; }
    unsigned getDrawnVertices() const { return m_drawnVertices; }
    const std::vector<DrawCommand>& drawList() const { return m_commands; }

    // The number of commands in the current list, and a blend function given to every command
    // recorded since that count (a batch node draws its sprites with its own blend).
    size_t mark() { return currentList().size(); }
    void setBlendSince(size_t mark, const BlendFunc& blend);

    // Commands recorded until the matching popTarget go to `capture`, marked with `texture`.
    void pushTarget(const gfx::Texture2D* texture, std::vector<DrawCommand>* capture);
    void popTarget();
    const gfx::Texture2D* currentTarget() const;

    void pushScissor(const core::Rect& worldRect);
    void popScissor();
    bool isScissorEnabled() const { return !m_scissors.empty(); }
    core::Rect currentScissor() const { return m_scissors.empty() ? core::Rect() : m_scissors.back(); }

private:
    struct Target {
        const gfx::Texture2D* texture;
        std::vector<DrawCommand>* capture;
    };
    std::vector<DrawCommand>& currentList() { return m_targets.empty() ? m_commands : *m_targets.back().capture; }
    void stamp(DrawCommand& command) const {
        command.camera = m_camera;
        if (!m_targets.empty()) command.target = m_targets.back().texture;
        if (!m_scissors.empty()) command.scissor = true, command.scissorRect = m_scissors.back();
    }
    void noteOrder(const std::vector<DrawCommand>& list) {
        const size_t n = list.size();
        if (n > 1 && &list == &m_commands && list[n - 1].globalZ < list[n - 2].globalZ) m_unsorted = true;
    }

    void flushList(std::vector<DrawCommand>& list);

    std::vector<DrawCommand> m_commands;
    std::vector<std::vector<DrawCommand>*> m_pendingLists; // lists holding queued custom commands
    const DrawCommand* m_running = nullptr;                // the placeholder of the command running
    std::vector<DrawCommand>* m_runningOut = nullptr;      // where its draws go
    const Node* m_drawingNode = nullptr;
    unsigned m_drawnBatches = 0, m_drawnVertices = 0;
    std::vector<Target> m_targets;
    std::vector<core::Rect> m_scissors;
    bool m_unsorted = false; // the frame's list has a command of lower global z after a higher one
    const Camera* m_camera = nullptr;
    unsigned short m_cameraMask = 1;
    std::vector<size_t> m_passStarts;          // where each camera pass after the first begins in the frame's list
    std::vector<std::string> m_spareTexts;     // the room of the last frame's longer texts, for setText
    std::vector<DrawCommand> m_spareFlushRoom; // the room of the list the last flush replaced
    std::vector<std::vector<DrawCommand>*> m_spareListsRoom; // the room of the last round's lists
};

} // namespace plat::scene

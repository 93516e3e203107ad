/*
 * Keeps a GL copy of each buffer object that gets bound and uploads again only when the buffer's
 * version differs from the one last sent. The record hangs on the buffer and points back to the
 * store's shared state through a weak pointer, so buffer and store can be destroyed in either
 * order. The state's name set holds what is still to be deleted.
 */
#include "platform/gl/gl_buffers.h"

#include <GLES2/gl2.h>

#include <algorithm>
#include <cstring>
#include <set>

#include "platform/gl/gl_context.h"
#include "platform/scene/mesh_command.h"

namespace plat::gl {

struct GlBufferStore::State {
    GlContext* context = nullptr;
    std::set<GLuint> names;
    uint64_t uploads = 0;

    // Erasing first means a name is deleted at most once; when the context cannot be made current,
    // the name is dropped without a GL call.
    void remove(GLuint name) {
        if (names.erase(name) == 0 || !context->makeCurrent()) return;
        glDeleteBuffers(1, &name);
    }
};

namespace {

// What the store keeps on a buffer: its GL name, the version uploaded, and the largest index seen.
class GlBufferData : public gfx::Texture2D::DeviceData {
public:
    GlBufferData(std::weak_ptr<GlBufferStore::State> owner, GLuint name) : owner(std::move(owner)), name(name) {}
    ~GlBufferData() override {
        if (auto state = owner.lock()) state->remove(name);
    }
    std::weak_ptr<GlBufferStore::State> owner;
    GLuint name = 0;
    // Starts at a value no ordinary version count reaches, so the first bind uploads.
    uint64_t version = ~0ull;
    uint64_t maxVersion = ~0ull;
    int maxCount = -1;
    uint16_t max = 0;
};

// Null when the buffer's record is of another type or belongs to another store, whose GL names
// mean nothing here.
GlBufferData* ownData(const scene::BufferObject* buffer, const std::shared_ptr<GlBufferStore::State>& state) {
    auto* data = buffer ? dynamic_cast<GlBufferData*>(buffer->getDeviceData()) : nullptr;
    return data && data->owner.lock() == state ? data : nullptr;
}

} // namespace

GlBufferStore::GlBufferStore(GlContext* context) : m_state(std::make_shared<State>()) {
    m_state->context = context;
}

GlBufferStore::~GlBufferStore() {
    if (!m_state->names.empty() && m_state->context->makeCurrent())
        for (GLuint name : m_state->names) glDeleteBuffers(1, &name);
    m_state->names.clear();
}

unsigned GlBufferStore::bind(const scene::BufferObject* buffer, unsigned target) {
    // Nothing is bound in this case: the target keeps its earlier binding.
    if (!buffer || buffer->getSize() == 0) return 0;
    GlBufferData* data = ownData(buffer, m_state);
    if (!data) {
        GLuint name = 0;
        glGenBuffers(1, &name);
        if (name == 0) return 0;
        m_state->names.insert(name);
        auto made = std::make_unique<GlBufferData>(m_state, name);
        data = made.get();
        buffer->setDeviceData(std::move(made));
    }
    glBindBuffer(target, data->name);
    if (data->version != buffer->getVersion()) {
        // glBufferData rejects an unknown usage and would leave the copy without data, so other
        // values become GL_DYNAMIC_DRAW.
        const GLenum usage = buffer->getUsage() == GL_STATIC_DRAW || buffer->getUsage() == GL_DYNAMIC_DRAW ||
                                     buffer->getUsage() == GL_STREAM_DRAW
                                 ? buffer->getUsage()
                                 : GL_DYNAMIC_DRAW;
        glBufferData(target, static_cast<GLsizeiptr>(buffer->getSize()), buffer->data(), usage);
        data->version = buffer->getVersion();
        ++m_state->uploads;
    }
    return data->name;
}

uint16_t GlBufferStore::maxIndex(const scene::BufferObject* indices, int count) {
    GlBufferData* data = ownData(indices, m_state);
    // Asking for 6 indices of an 8-byte buffer reads 4; with none to read the result is 0.
    const int n = std::min(count, static_cast<int>(indices->getSize() / 2));
    if (data && data->maxVersion == indices->getVersion() && data->maxCount == n) return data->max;
    uint16_t max = 0;
    const uint8_t* bytes = indices->data();
    for (int i = 0; i < n; ++i) {
        uint16_t v = 0;
        std::memcpy(&v, bytes + static_cast<size_t>(i) * 2, 2);
        max = std::max(max, v);
    }
    // Before the first bind there is no record to keep the result in, so the next call scans
    // again.
    if (data) data->maxVersion = indices->getVersion(), data->maxCount = n, data->max = max;
    return max;
}

uint64_t GlBufferStore::uploads() const {
    return m_state->uploads;
}

} // namespace plat::gl

#pragma once
#include <cstdint>
#include <memory>

namespace plat::scene {
class BufferObject;
}

// GL copies of the game's vertex and index buffers: a buffer is uploaded the first time it is drawn
// and again only when its bytes change (its version moves on). The GL name lives on the buffer, so it
// is deleted when the buffer goes; everything still held is deleted with the store. Main thread only,
// with the store's context current while drawing.
namespace plat::gl {

class GlContext;

class GlBufferStore {
public:
    explicit GlBufferStore(GlContext* context);
    ~GlBufferStore();
    GlBufferStore(const GlBufferStore&) = delete;
    GlBufferStore& operator=(const GlBufferStore&) = delete;

    // Binds the buffer's GL copy to `target` (GL_ARRAY_BUFFER or GL_ELEMENT_ARRAY_BUFFER), uploading
    // it first when needed; its GL name, 0 when GL gave none.
    unsigned bind(const scene::BufferObject* buffer, unsigned target);
    // The largest of the first `count` 16-bit indices of an index buffer (kept until its bytes change).
    uint16_t maxIndex(const scene::BufferObject* indices, int count);
    uint64_t uploads() const;

    struct State;

private:
    std::shared_ptr<State> m_state;
};

} // namespace plat::gl

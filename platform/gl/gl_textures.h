#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>

namespace plat::gfx {
class Texture2D;
}

// GL copies of the game's textures. A texture is uploaded the first time it is drawn and again only
// when its pixels change (its content version moves on); the GL name lives on the texture itself, so
// it is deleted when the texture goes, and everything still held is deleted with the store. Once
// uploaded, a texture's pixels are held by its GL copy alone (read back when the texture is asked for
// them, and before the store goes), except in a format GL does not give back byte for byte and in a
// texture drawn into. Main thread only, with the store's context current while drawing.
namespace plat::gl {

class GlContext;

class GlTextureStore {
public:
    explicit GlTextureStore(GlContext* context);
    ~GlTextureStore();
    GlTextureStore(const GlTextureStore&) = delete;
    GlTextureStore& operator=(const GlTextureStore&) = delete;

    // The GL texture holding the texture's current pixels, uploaded now when needed, with the
    // filtering the texture asks for; 0 for a texture without pixels or in a format GL ES 2 cannot take.
    unsigned textureFor(const gfx::Texture2D* texture);

    // A framebuffer that draws into the texture's GL copy (uploading it first when needed), made once
    // and deleted with the texture; 0, with a log line, when GL cannot draw into its format.
    unsigned framebufferFor(const gfx::Texture2D* texture);
    // The same with a depth-stencil buffer (depth 24, stencil 8) of the texture's size attached; without
    // one, with a log line, when GL cannot make it.
    unsigned framebufferWithDepthFor(const gfx::Texture2D* texture);
    // What was last drawn into the texture through its framebuffer, as the caller fingerprints it; 0
    // before the first drawing and again once the pixels were uploaded anew (over what was drawn).
    uint64_t drawnFingerprint(const gfx::Texture2D* texture) const;
    void setDrawnFingerprint(const gfx::Texture2D* texture, uint64_t fingerprint);
    // Whether the texture's GL copy, as last uploaded, has an alpha of 255 in every pixel (known at the
    // upload); false for a texture not uploaded here, changed since, or drawn into.
    bool isOpaque(const gfx::Texture2D* texture) const;

    // Uploads done since the store was made (a texture drawn in many frames counts once).
    uint64_t uploads() const;
    // GL textures alive now.
    size_t residentCount() const;
    // Bytes of pixels freed since the last call: textures' own pixels left to their GL copies, and GL
    // copies deleted with their textures.
    size_t takeFreedBytes();

    struct State;

private:
    // textureFor, leaving the pixels to the GL copy after an upload when `releasePixels`.
    unsigned bind(const gfx::Texture2D* texture, bool releasePixels);
    // Whether GL gives textures of this one's format back as uploaded (`name` holds its upload).
    bool givesBack(const gfx::Texture2D* texture, unsigned name);

    std::shared_ptr<State> m_state;
};

} // namespace plat::gl

#pragma once
#include <memory>
#include <string>

// A headless OpenGL ES 2 context: Mesa's surfaceless EGL platform (no window system, no GPU needed; the
// software rasteriser draws) with a pbuffer of a fixed size as the default framebuffer.
//
// Contexts share one EGL display, initialised with the first and terminated with the last. The driver
// module EGL loads is pinned for the life of the process: unloading it at terminate would leave the
// leak checker with allocations of a module it can no longer name. Main thread only.
namespace plat::gl {

class GlContext {
public:
    // A current context drawing into a width x height pbuffer; null, with a log line, when there is
    // no EGL display, no matching configuration, or no pbuffer or context of that size.
    static std::unique_ptr<GlContext> create(int width, int height);
    ~GlContext();
    GlContext(const GlContext&) = delete;
    GlContext& operator=(const GlContext&) = delete;

    // Makes this context current on the calling thread (nothing when it already is).
    bool makeCurrent();
    bool isCurrent() const;

    int width() const { return m_width; }
    int height() const { return m_height; }
    // The GL renderer string ("llvmpipe ..." on the software rasteriser).
    const std::string& rendererName() const { return m_renderer; }

private:
    struct Display;
    GlContext() = default;

    std::shared_ptr<Display> m_display;
    void* m_surface = nullptr;
    void* m_context = nullptr;
    int m_width = 0;
    int m_height = 0;
    std::string m_renderer;
};

} // namespace plat::gl

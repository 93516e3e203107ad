/*
 * Sets up headless GLES2 contexts in a fixed order: shared display, pbuffer surface, context, then
 * making it current. Each context holds a shared reference to the display, so EGL is terminated
 * only after the last context has destroyed its own objects. A step that fails logs, returns null
 * and leaves the cleanup to the destructors, which therefore cope with half-built objects.
 */
#include "platform/gl/gl_context.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <GLES2/gl2.h>
#include <dlfcn.h>
#include <link.h>

#include <cstring>

#include "platform/core/log.h"

namespace plat::gl {
namespace {

const char* const kTag = "plat.gl";

// eglGetError reports the latest EGL call on this thread and resets the error, so this must run
// before any other EGL call follows the failed one.
std::string eglErrorText(const char* what) {
    char buf[96];
    std::snprintf(buf, sizeof buf, "%s failed (EGL error 0x%04x)", what, static_cast<unsigned>(eglGetError()));
    return buf;
}

// Marks every loaded GL driver module as never to be unloaded. dlopen with RTLD_NOLOAD finds a module
// already in the process without loading anything, and RTLD_NODELETE sticks to it; the handle is
// closed again at once (the flag stays).
void pinDriverModules() {
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void*) -> int {
            const char* name = info->dlpi_name;
            // The main program is usually listed with an empty name. Returning 0 continues the
            // walk; any other value would end it.
            if (!name || !*name) return 0;
            if (std::strstr(name, "_dri.so") || std::strstr(name, "libgallium")) {
                if (void* handle = dlopen(name, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE)) dlclose(handle);
            }
            return 0;
        },
        nullptr);
}

} // namespace

// The EGL display of Mesa's surfaceless platform, shared by every context.
struct GlContext::Display {
    EGLDisplay display = EGL_NO_DISPLAY;
    EGLConfig config = nullptr;

    ~Display() {
        // acquire() puts EGL_NO_DISPLAY back when initialising fails, so a display that never
        // started is not terminated.
        if (display == EGL_NO_DISPLAY) return;
        eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
        eglTerminate(display);
        eglReleaseThread();
    }

    static std::shared_ptr<Display> acquire() {
        // A weak pointer, so this static does not keep EGL running: once the last context is gone,
        // the next acquire() initialises it again.
        static std::weak_ptr<Display> shared;
        if (auto existing = shared.lock()) return existing;
        auto getPlatformDisplay =
            reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(eglGetProcAddress("eglGetPlatformDisplayEXT"));
        // Querying without a display returns the client extensions, or null where EGL cannot list
        // them; both are checked before the platform is used.
        const char* clientExtensions = eglQueryString(EGL_NO_DISPLAY, EGL_EXTENSIONS);
        if (!getPlatformDisplay || !clientExtensions ||
            !std::strstr(clientExtensions, "EGL_MESA_platform_surfaceless")) {
            core::Log::write(core::kError, kTag, "EGL has no surfaceless platform (Mesa's EGL is needed)");
            return nullptr;
        }
        auto made = std::make_shared<Display>();
        made->display = getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
        EGLint major = 0, minor = 0;
        if (made->display == EGL_NO_DISPLAY || !eglInitialize(made->display, &major, &minor)) {
            core::Log::write(core::kError, kTag, eglErrorText("eglInitialize"));
            made->display = EGL_NO_DISPLAY;
            return nullptr;
        }
        // Initialising is what loads the driver, so the pin comes after it, and before the failure
        // returns below, which destroy the display and terminate EGL.
        pinDriverModules();
        // clang-format off
        const EGLint attributes[] = {EGL_SURFACE_TYPE, EGL_PBUFFER_BIT, EGL_RENDERABLE_TYPE, EGL_OPENGL_ES2_BIT,
                                     EGL_RED_SIZE, 8, EGL_GREEN_SIZE, 8, EGL_BLUE_SIZE, 8, EGL_ALPHA_SIZE, 8,
                                     EGL_DEPTH_SIZE, 24, EGL_STENCIL_SIZE, 8, EGL_NONE};
        // clang-format on
        EGLint count = 0;
        // eglChooseConfig can succeed with zero matches, hence the test of count. The sizes asked
        // for are minimums.
        if (!eglChooseConfig(made->display, attributes, &made->config, 1, &count) || count < 1) {
            core::Log::write(core::kError, kTag,
                             "no EGL configuration for an RGBA8888 GLES2 pbuffer with depth and stencil");
            return nullptr;
        }
        if (!eglBindAPI(EGL_OPENGL_ES_API)) {
            core::Log::write(core::kError, kTag, eglErrorText("eglBindAPI"));
            return nullptr;
        }
        // Published only when fully set up: after a failure the next caller starts afresh instead
        // of sharing a half-made display.
        shared = made;
        return made;
    }
};

std::unique_ptr<GlContext> GlContext::create(int width, int height) {
    // Accepts 1 to 8192 on each side: 8192x1 passes this check, 8193x1 and 0x600 are refused
    // before EGL is touched.
    if (width <= 0 || height <= 0 || width > 8192 || height > 8192) {
        core::Log::write(core::kError, kTag,
                         "refused pbuffer size " + std::to_string(width) + "x" + std::to_string(height));
        return nullptr;
    }
    std::unique_ptr<GlContext> made(new GlContext);
    made->m_display = Display::acquire();
    if (!made->m_display) return nullptr;
    EGLDisplay display = made->m_display->display;
    const EGLint pbuffer[] = {EGL_WIDTH, width, EGL_HEIGHT, height, EGL_NONE};
    made->m_surface = eglCreatePbufferSurface(display, made->m_display->config, pbuffer);
    if (made->m_surface == EGL_NO_SURFACE) {
        core::Log::write(core::kError, kTag, eglErrorText("eglCreatePbufferSurface"));
        return nullptr;
    }
    const EGLint contextAttributes[] = {EGL_CONTEXT_CLIENT_VERSION, 2, EGL_NONE};
    // EGL_NO_CONTEXT as the share argument gives each context its own textures, buffers and
    // programs; a name from one is not valid in another.
    made->m_context = eglCreateContext(display, made->m_display->config, EGL_NO_CONTEXT, contextAttributes);
    if (made->m_context == EGL_NO_CONTEXT) {
        core::Log::write(core::kError, kTag, eglErrorText("eglCreateContext"));
        return nullptr;
    }
    made->m_width = width;
    made->m_height = height;
    // glGetString needs a current context, so the renderer name is read only after this succeeds.
    if (!made->makeCurrent()) return nullptr;
    if (const GLubyte* name = glGetString(GL_RENDERER)) made->m_renderer = reinterpret_cast<const char*>(name);
    return made;
}

GlContext::~GlContext() {
    if (!m_display) return;
    EGLDisplay display = m_display->display;
    // Destroying a context that is still current is put off until it is released, so it is
    // released first. The display reference goes after this body, which keeps the display valid
    // for the calls below.
    if (isCurrent()) eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    if (m_context) eglDestroyContext(display, m_context);
    if (m_surface) eglDestroySurface(display, m_surface);
}

bool GlContext::isCurrent() const {
    // Without the null test, an object that has no context would count as current whenever the
    // thread has none.
    return m_context && eglGetCurrentContext() == m_context;
}

bool GlContext::makeCurrent() {
    if (isCurrent()) return true;
    if (!m_display || !eglMakeCurrent(m_display->display, m_surface, m_surface, m_context)) {
        core::Log::write(core::kError, kTag, eglErrorText("eglMakeCurrent"));
        return false;
    }
    return true;
}

} // namespace plat::gl

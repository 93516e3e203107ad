#pragma once
// The direct-GL side of the replay benchmarks, set up once per run: the current context gets a
// program of attributes p (0), t (1) and c (2), one linear, clamped RGBA texture, a vertex buffer
// bound to GL_ARRAY_BUFFER and the indices uploaded to GL_ELEMENT_ARRAY_BUFFER, blending from the
// source alpha onto `blendDestination`, and the clear colour. The destructor deletes what it made.
#include <GLES2/gl2.h>

#include <cstdint>
#include <vector>

#include "platform/core/geometry.h"

class DirectGlSetUp {
public:
    DirectGlSetUp(const char* vertexSource, const char* fragmentSource, int textureWidth, int textureHeight,
                  const void* texturePixels, const std::vector<uint16_t>& indices, GLenum blendDestination,
                  const plat::core::Color4B& clear) {
        m_program = glCreateProgram();
        const GLuint shaders[2] = {Shader(GL_VERTEX_SHADER, vertexSource), Shader(GL_FRAGMENT_SHADER, fragmentSource)};
        for (GLuint shader : shaders) glAttachShader(m_program, shader);
        glBindAttribLocation(m_program, 0, "p");
        glBindAttribLocation(m_program, 1, "t");
        glBindAttribLocation(m_program, 2, "c");
        glLinkProgram(m_program);
        for (GLuint shader : shaders) glDeleteShader(shader);
        glUseProgram(m_program);

        glGenTextures(1, &m_texture);
        glBindTexture(GL_TEXTURE_2D, m_texture);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, textureWidth, textureHeight, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     texturePixels);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);

        glGenBuffers(2, m_buffers);
        glBindBuffer(GL_ARRAY_BUFFER, m_buffers[0]);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m_buffers[1]);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(uint16_t)),
                     indices.data(), GL_STATIC_DRAW);
        for (GLuint a = 0; a < 3; ++a) glEnableVertexAttribArray(a);

        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, blendDestination);
        glClearColor(clear.r / 255.0f, clear.g / 255.0f, clear.b / 255.0f, clear.a / 255.0f);
    }
    ~DirectGlSetUp() {
        glDeleteBuffers(2, m_buffers);
        glDeleteTextures(1, &m_texture);
        glDeleteProgram(m_program);
    }
    DirectGlSetUp(const DirectGlSetUp&) = delete;
    DirectGlSetUp& operator=(const DirectGlSetUp&) = delete;

    GLuint program() const { return m_program; }

private:
    static GLuint Shader(GLenum kind, const char* source) {
        GLuint shader = glCreateShader(kind);
        glShaderSource(shader, 1, &source, nullptr);
        glCompileShader(shader);
        return shader;
    }

    GLuint m_program = 0;
    GLuint m_texture = 0;
    GLuint m_buffers[2] = {0, 0};
};

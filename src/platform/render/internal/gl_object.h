#pragma once

#include <GLES3/gl3.h>

#include <utility>

namespace platform::gl {

/// Owns one OpenGL name. The context must outlive it.
template <auto Generate, auto Delete>
class Object {
public:
    Object() { Generate(1, &m_name); }
    Object(Object&& other) noexcept : m_name(std::exchange(other.m_name, 0)) {}
    Object& operator=(Object&& other) noexcept {
        std::swap(m_name, other.m_name);
        return *this;
    }
    ~Object() { Delete(1, &m_name); }

    operator GLuint() const { return m_name; }

private:
    GLuint m_name = 0;
};

using Buffer = Object<glGenBuffers, glDeleteBuffers>;
using VertexArray = Object<glGenVertexArrays, glDeleteVertexArrays>;
using TextureName = Object<glGenTextures, glDeleteTextures>;
using Framebuffer = Object<glGenFramebuffers, glDeleteFramebuffers>;
using Renderbuffer = Object<glGenRenderbuffers, glDeleteRenderbuffers>;

/// Each sampler of the shaders has a unit of its own. Textures are made and filled on the main one.
enum class TextureUnit { Main, Noise, ShadowMap, ShoreMap, FirstOfMaterial };

inline void BindTexture(TextureUnit unit, GLuint texture) {
    glActiveTexture(GL_TEXTURE0 + GLenum(unit));
    glBindTexture(GL_TEXTURE_2D, texture);
    glActiveTexture(GL_TEXTURE0);
}

/// Sets how the bound texture is sampled.
inline void SetSampling(GLint minifyFilter, GLint wrap) {
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, minifyFilter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
}

inline void SetEnabled(GLenum capability, bool enabled) {
    enabled ? glEnable(capability) : glDisable(capability);
}

} // namespace platform::gl

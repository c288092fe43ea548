#pragma once

#include <filesystem>
#include <memory>
#include <span>

#include "platform/base/text.h"
#include "platform/math/color.h"
#include "platform/math/matrix.h"
#include "platform/render/internal/gl_object.h"

namespace platform::gl {

/// A linked pair of shaders. The setters need it to be in use, and ignore a uniform that it lacks.
class Program {
public:
    /// A uniform that materials feed; its name starts with an underscore.
    struct Property {
        std::string name;
        GLint location = 0;
        GLenum type = 0;
    };

    /// Throws `DisplayError` with the compiler's message.
    Program(std::string_view name, const std::string& vertexSource, const std::string& fragmentSource);
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;
    ~Program() { glDeleteProgram(m_name); }

    void Use() const { glUseProgram(m_name); }
    std::span<const Property> Properties() const { return m_properties; }
    GLint Location(std::string_view uniform) const;

    void Set(std::string_view uniform, float v) const { glUniform1f(Location(uniform), v); }
    void Set(std::string_view uniform, Vector2 v) const { glUniform2fv(Location(uniform), 1, &v.x); }
    void Set(std::string_view uniform, Vector3 v) const { glUniform3fv(Location(uniform), 1, &v.x); }
    void Set(std::string_view uniform, Vector4 v) const { glUniform4fv(Location(uniform), 1, &v.x); }
    void Set(std::string_view uniform, Color v) const { glUniform4fv(Location(uniform), 1, &v.r); }
    void Set(std::string_view uniform, const Matrix4& m) const {
        glUniformMatrix4fv(Location(uniform), 1, false, m.Data());
    }

private:
    void FindUniforms();

    GLuint m_name;
    TextMap<GLint> m_locations;
    std::vector<Property> m_properties;
};

/// A shader's name and the keywords that it is compiled with.
class Variant {
public:
    explicit Variant(std::string_view shader) : m_text(shader) {}

    Variant& With(std::string_view keyword, bool on = true) {
        if (on)
            m_text.append(" ").append(keyword);
        return *this;
    }

    /// The name and the keywords, with spaces between.
    const std::string& Text() const { return m_text; }

private:
    std::string m_text;
};

/// Compiles each variant on first use, from NAME.frag and NAME.vert or, failing that, unlit.vert.
class ShaderLibrary {
public:
    explicit ShaderLibrary(std::filesystem::path folder) : m_folder(std::move(folder)) {}

    const Program& Use(const Variant& variant);

private:
    std::shared_ptr<const Program> Compile(const Variant& variant);
    std::string ReadSource(const std::string& file) const;

    std::filesystem::path m_folder;
    /// Variants that differ only in keywords that their shader never tests share one program.
    TextMap<std::shared_ptr<const Program>> m_programs;
};

} // namespace platform::gl

/*
 * Turns a variant's text, a shader name followed by keywords, into a linked program and puts it in
 * use. `Use` looks the text up and calls `Compile` if it is new; that reads the sources, drops the
 * keywords they do not mention and compiles only if the shorter text is new as well. A `Program`
 * lists its uniforms once after linking, so that later lookups need no GL call. A missing file or
 * a failed link throws a `DisplayError`.
 */
#include "platform/render/internal/shader_library.h"

#include <fmt/format.h>

#include "platform/base/files.h"
#include "platform/render/display_options.h"

namespace platform::gl {
namespace {

// The version has to open the source, so the keywords' defines go after this and before the file's
// text.
constexpr std::string_view k_preamble = "#version 300 es\nprecision highp float;\nprecision highp int;\n";
constexpr std::string_view k_include = "#include \"";
constexpr GLsizei k_longestMessage = 2048;

constexpr std::pair<std::string_view, TextureUnit> k_samplers[] = {
    {"u_noise", TextureUnit::Noise}, {"u_shadowMap", TextureUnit::ShadowMap}, {"u_shoreMap", TextureUnit::ShoreMap}};

/// Returns what the compiler has to say.
std::string Attach(GLuint program, GLenum stage, const std::string& source) {
    const GLuint shader = glCreateShader(stage);
    const char* text = source.c_str();
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    char message[k_longestMessage] = "";
    glGetShaderInfoLog(shader, k_longestMessage, nullptr, message);
    glAttachShader(program, shader);
    // Only marks the shader, which lives on while it is attached. A failed compilation is not
    // tested here; it makes the link fail, and the message is reported there.
    glDeleteShader(shader);
    return message;
}

} // namespace

Program::Program(std::string_view name, const std::string& vertexSource, const std::string& fragmentSource)
    : m_name(glCreateProgram()) {
    const std::string vertexMessage = Attach(m_name, GL_VERTEX_SHADER, vertexSource);
    const std::string fragmentMessage = Attach(m_name, GL_FRAGMENT_SHADER, fragmentSource);
    glLinkProgram(m_name);

    GLint linked = 0;
    glGetProgramiv(m_name, GL_LINK_STATUS, &linked);
    if (!linked) {
        char message[k_longestMessage] = "";
        glGetProgramInfoLog(m_name, k_longestMessage, nullptr, message);
        // The destructor does not run for an object whose constructor throws.
        glDeleteProgram(m_name);
        throw DisplayError(
            fmt::format("The shader '{}' does not compile: {}{}{}", name, vertexMessage, fragmentMessage, message));
    }

    // The order matters: `Location` reads the table filled here, and `glUniform1i` sets the
    // program in use. A sampler that the shader lacks gets location -1, which GL ignores.
    FindUniforms();
    Use();
    for (const auto& [sampler, unit] : k_samplers)
        glUniform1i(Location(sampler), GLint(unit));
}

GLint Program::Location(std::string_view uniform) const {
    const auto found = m_locations.find(uniform);
    return found == m_locations.end() ? -1 : found->second;
}

void Program::FindUniforms() {
    GLint count = 0;
    glGetProgramiv(m_name, GL_ACTIVE_UNIFORMS, &count);
    for (GLint i = 0; i < count; ++i) {
        char name[128] = "";
        GLint size = 0;
        GLenum type = 0;
        glGetActiveUniform(m_name, i, sizeof name, nullptr, &size, &type, name);
        // Members of uniform blocks are listed too, with location -1. Arrays are listed under
        // their first element, as in `u_bones[0]`.
        const GLint location = glGetUniformLocation(m_name, name);
        m_locations.emplace(name, location);
        if (name[0] == '_')
            m_properties.push_back({name, location, type});
    }
}

const Program& ShaderLibrary::Use(const Variant& variant) {
    // `Compile` enters the program under its shortened text, and this adds the full one, so the
    // next lookup hits at once. If both are the same, the entry is just assigned again.
    auto found = m_programs.find(variant.Text());
    if (found == m_programs.end())
        found = m_programs.insert_or_assign(variant.Text(), Compile(variant)).first;
    found->second->Use();
    return *found->second;
}

std::shared_ptr<const Program> ShaderLibrary::Compile(const Variant& variant) {
    const std::vector<std::string_view> words = Split(variant.Text(), ' ');
    const std::string name(words.front());
    // A shader without a vertex file of its own uses that of `unlit`.
    const std::string vertex = ReadSource(exists(m_folder / (name + ".vert")) ? name + ".vert" : "unlit.vert");
    const std::string fragment = ReadSource(name + ".frag");

    Variant tested(name);
    std::string header(k_preamble);
    for (const std::string_view keyword : std::span(words).subspan(1)) {
        // A plain text search, so a mention in a comment counts too. If neither source of `sky`
        // contains `SKINNED`, then `sky SKINNED` becomes `sky` and shares its program.
        if (vertex.find(keyword) == std::string::npos && fragment.find(keyword) == std::string::npos)
            continue;
        tested.With(keyword);
        header += fmt::format("#define {}\n", keyword);
    }

    if (const auto found = m_programs.find(tested.Text()); found != m_programs.end())
        return found->second;
    const auto program = std::make_shared<const Program>(tested.Text(), header + vertex, header + fragment);
    m_programs.emplace(tested.Text(), program);
    return program;
}

std::string ShaderLibrary::ReadSource(const std::string& file) const {
    const std::optional<std::string> text = ReadFile(m_folder / file);
    if (!text)
        throw DisplayError(fmt::format("The shader {} is missing.", (m_folder / file).string()));

    std::string source;
    for (const std::string_view line : Split(*text, '\n')) {
        // The directive must start its line. The name between the quotes is looked up from the
        // shader folder, not from the including file's place, and may include others in turn.
        if (line.starts_with(k_include))
            source += ReadSource(std::string(Split(line, '"')[1]));
        else
            source.append(line).append("\n");
    }
    return source;
}

} // namespace platform::gl

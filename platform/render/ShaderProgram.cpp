/*
 * Turns a vertex and a fragment source into one linked program and enters it in the census. The
 * constructor compiles both stages through Compile, then links them; a failure at either step
 * leaves id_ at 0 and the driver's log in error_. A nonzero id_ therefore marks a usable program,
 * and the destructor and UniformBytes rely on it.
 */
#include "platform/render/ShaderProgram.h"

#include <cstdint>
#include <string_view>
#include <utility>

#include <vector>

namespace platform {

namespace {

std::string InfoLog(GLuint object, bool isProgram) {
    GLint length = 0;
    if (isProgram)
        glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length);
    else
        glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
    // The reported length counts the closing null character, so 0 means there is no log at all.
    if (length <= 0) return "no details";
    // The spare zero byte keeps the text terminated even if the driver writes nothing into it.
    std::vector<char> text(static_cast<std::size_t>(length) + 1, '\0');
    if (isProgram)
        glGetProgramInfoLog(object, length, nullptr, text.data());
    else
        glGetShaderInfoLog(object, length, nullptr, text.data());
    return text.data();
}

}  // namespace

GLuint ShaderProgram::Compile(GLenum stage, const char* source) {
    GLuint shader = glCreateShader(stage);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint compiled = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &compiled);
    if (compiled != GL_TRUE) {
        error_ = std::string(stage == GL_VERTEX_SHADER ? "vertex" : "fragment") +
                 " shader does not compile: " + InfoLog(shader, false);
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

ShaderProgram::ShaderProgram(std::string name, const char* vertexSource, const char* fragmentSource)
    : name_(std::move(name)) {
    GLuint vertex = Compile(GL_VERTEX_SHADER, vertexSource);
    if (vertex == 0) return;
    GLuint fragment = Compile(GL_FRAGMENT_SHADER, fragmentSource);
    // The vertex shader must be deleted here: id_ is still 0 and nothing else holds its name.
    if (fragment == 0) {
        glDeleteShader(vertex);
        return;
    }
    GLuint program = glCreateProgram();
    glAttachShader(program, vertex);
    glAttachShader(program, fragment);
    glLinkProgram(program);
    // Shaders attached to a program are only marked for deletion and go when the program does, so
    // both the failed and the successful link need no more cleanup for them.
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    GLint linked = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &linked);
    if (linked != GL_TRUE) {
        error_ = "shader program does not link: " + InfoLog(program, true);
        glDeleteProgram(program);
        return;
    }
    // Set only once the link has succeeded, so ok() cannot be true for a program that failed.
    id_ = program;
    // The driver keeps no size it will tell; the program's sources stand for it.
    census_ = std::make_unique<CensusEntry>(
        ShaderRecord{name_, static_cast<std::int64_t>(std::string_view(vertexSource).size() +
                                                      std::string_view(fragmentSource).size())});
}

ShaderProgram::~ShaderProgram() {
    if (id_ != 0) glDeleteProgram(id_);
}

// An estimate, not a driver figure: 5 active uniforms give 5 * 4 * 4 = 80 bytes. A matrix or an
// array counts as one uniform here, whatever its real size.
std::int64_t ShaderProgram::UniformBytes() const {
    if (id_ == 0) return 0;
    GLint uniforms = 0;
    glGetProgramiv(id_, GL_ACTIVE_UNIFORMS, &uniforms);
    return static_cast<std::int64_t>(uniforms) * 4 * static_cast<std::int64_t>(sizeof(float));
}

MaterialRecord ShaderProgram::Material(std::string materialName) const {
    return MaterialRecord{std::move(materialName), name_, 1, UniformBytes()};
}

}  // namespace platform

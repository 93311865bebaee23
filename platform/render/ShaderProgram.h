#pragma once
// One linked GLSL program. Needs a current OpenGL context for its whole life.

#include <string>

#include "platform/render/Gl.h"

namespace platform {

class ShaderProgram {
  public:
    // Compiles and links; on failure ok() is false and error() says what the driver reported.
    ShaderProgram(const char* vertexSource, const char* fragmentSource);
    ~ShaderProgram();
    ShaderProgram(const ShaderProgram&) = delete;
    ShaderProgram& operator=(const ShaderProgram&) = delete;

    bool ok() const { return id_ != 0; }
    const std::string& error() const { return error_; }
    GLuint id() const { return id_; }
    GLint Uniform(const char* name) const { return glGetUniformLocation(id_, name); }

  private:
    GLuint Compile(GLenum stage, const char* source);

    GLuint id_ = 0;
    std::string error_;
};

}  // namespace platform

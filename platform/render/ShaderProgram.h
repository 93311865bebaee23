#pragma once
// One linked GLSL program, listed by name in the census of loaded assets while it lives. Needs
// a current OpenGL context for its whole life.

#include <cstdint>
#include <memory>
#include <string>

#include "platform/render/CensusEntry.h"
#include "platform/render/Gl.h"

namespace platform {

class ShaderProgram {
  public:
    // Compiles and links; on failure ok() is false and error() says what the driver reported.
    ShaderProgram(std::string name, const char* vertexSource, const char* fragmentSource);
    ~ShaderProgram();
    ShaderProgram(const ShaderProgram&) = delete;
    ShaderProgram& operator=(const ShaderProgram&) = delete;

    bool ok() const { return id_ != 0; }
    const std::string& error() const { return error_; }
    GLuint id() const { return id_; }
    const std::string& name() const { return name_; }
    // What a material of this program holds: a four-float slot per active uniform.
    std::int64_t UniformBytes() const;
    // The census record of a material drawn with this program in one pass.
    MaterialRecord Material(std::string materialName) const;
    GLint Uniform(const char* name) const { return glGetUniformLocation(id_, name); }

  private:
    GLuint Compile(GLenum stage, const char* source);

    std::string name_;
    GLuint id_ = 0;
    std::string error_;
    std::unique_ptr<CensusEntry> census_;
};

}  // namespace platform

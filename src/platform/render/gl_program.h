// A linked GLSL program built from bodies written once for both GL 3.3 core
// and GLES 3.0: the version line (and ES precision) is prepended here.
#pragma once

#include <epoxy/gl.h>
#include <string>

class GlProgram {
public:
    GlProgram() = default;
    ~GlProgram();
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    // False (with the compiler's message in error) when a stage fails.
    // defines ("#define X\n" lines) go between the version line and the bodies.
    bool build(const char* vertexBody, const char* fragmentBody, bool gles, std::string& error, const std::string& defines = "");
    void use() const { glUseProgram(program_); }
    GLint uniform(const char* name) const { return glGetUniformLocation(program_, name); }
    GLuint id() const { return program_; }

    static std::string header(bool gles);

private:
    GLuint program_ = 0;
};

/*
 * Compiles a vertex and a fragment stage from shared bodies and links them into one program owned
 * by the object. build puts the version header and the defines before each body, passes both
 * through compile and then links. On failure it releases what it made and leaves the driver's log
 * in error.
 */
#include "platform/render/gl_program.h"

#include <vector>

namespace {

GLuint compile(GLenum stage, const std::string& source, std::string& error)
{
    const GLuint shader = glCreateShader(stage);
    const char* text = source.c_str();
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        GLint length = 0;
        glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
        // At least one zeroed char is kept, so log.data() is a valid empty string when the driver
        // reports no log.
        std::vector<char> log(static_cast<std::size_t>(length > 0 ? length : 1));
        glGetShaderInfoLog(shader, static_cast<GLsizei>(log.size()), nullptr, log.data());
        error = std::string(stage == GL_VERTEX_SHADER ? "vertex shader: " : "fragment shader: ") + log.data();
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

}  // namespace

// GLSL wants the version directive ahead of other code, so the defines and the body have to follow
// this text.
std::string GlProgram::header(bool gles)
{
    return gles ? "#version 300 es\nprecision highp float;\nprecision highp int;\n" : "#version 330 core\n";
}

GlProgram::~GlProgram()
{
    if (program_) glDeleteProgram(program_);
}

bool GlProgram::build(const char* vertexBody, const char* fragmentBody, bool gles, std::string& error, const std::string& defines)
{
    const GLuint vs = compile(GL_VERTEX_SHADER, header(gles) + defines + vertexBody, error);
    if (!vs) return false;
    const GLuint fs = compile(GL_FRAGMENT_SHADER, header(gles) + defines + fragmentBody, error);
    if (!fs) {
        glDeleteShader(vs);
        return false;
    }
    program_ = glCreateProgram();
    glAttachShader(program_, vs);
    glAttachShader(program_, fs);
    glLinkProgram(program_);
    // Attached shaders are only marked for deletion here and go away with the program, so neither
    // exit below has to free them.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(program_, GL_LINK_STATUS, &ok);
    if (!ok) {
        GLint length = 0;
        glGetProgramiv(program_, GL_INFO_LOG_LENGTH, &length);
        std::vector<char> log(static_cast<std::size_t>(length > 0 ? length : 1));
        glGetProgramInfoLog(program_, static_cast<GLsizei>(log.size()), nullptr, log.data());
        error = std::string("link: ") + log.data();
        glDeleteProgram(program_);
        // Zero keeps the destructor from deleting the same name again.
        program_ = 0;
        return false;
    }
    return true;
}

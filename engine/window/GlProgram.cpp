/*
 * Turns a pair of shader sources into one linked OpenGL program and reports the driver's log when
 * a stage fails. Build compiles both stages, fixes the attribute locations and links; only after
 * it succeeds do use and uniform lookup have a program to work on. All of it, the destructor
 * included, needs the GL context to be current.
 */
#include "engine/window/GlProgram.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <sstream>
#include <vector>

namespace eng {

namespace {

// Returns 0 on failure, which is never a valid shader name.
GLuint Compile(GLenum type, const std::string& source, std::string& error) {
    GLuint s = glCreateShader(type);
    const char* src = source.c_str();
    glShaderSource(s, 1, &src, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        GLint len = 0;
        glGetShaderiv(s, GL_INFO_LOG_LENGTH, &len);
        // At least one zeroed byte keeps the log a valid, empty string when the driver has none.
        std::vector<char> log(size_t(std::max(len, 1)));
        glGetShaderInfoLog(s, len, nullptr, log.data());
        error = std::string(type == GL_VERTEX_SHADER ? "vertex" : "fragment") +
                " shader: " + log.data();
        glDeleteShader(s);
        return 0;
    }
    return s;
}

}  // namespace

GlProgram::~GlProgram() {
    if (program_) glDeleteProgram(program_);
}

bool GlProgram::Build(bool gles, const char* vertex, const char* fragment, const char* attributes,
                      std::string& error, const std::string& defines) {
    const std::string head = gles
                                 ? "#version 300 es\nprecision highp float;\nprecision highp int;\n"
                                 : "#version 330 core\n";
    // GLSL wants the #version line first, so the defines follow the head rather than lead it.
    GLuint vs = Compile(GL_VERTEX_SHADER, head + defines + vertex, error);
    if (!vs) return false;
    GLuint fs = Compile(GL_FRAGMENT_SHADER, head + defines + fragment, error);
    if (!fs) {
        glDeleteShader(vs);
        return false;
    }
    program_ = glCreateProgram();
    glAttachShader(program_, vs);
    glAttachShader(program_, fs);
    std::stringstream names(attributes);
    std::string name;
    GLuint location = 0;
    // Locations take effect only at linking, so they are bound before it. Empty names use up no
    // number: "a,,b" gives a 0 and b 1. Spaces are not trimmed.
    while (std::getline(names, name, ','))
        if (!name.empty()) glBindAttribLocation(program_, location++, name.c_str());
    glLinkProgram(program_);
    // An attached shader is only marked for deletion here and goes away with the program.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(program_, GL_LINK_STATUS, &ok);
    if (!ok) {
        GLint len = 0;
        glGetProgramiv(program_, GL_INFO_LOG_LENGTH, &len);
        std::vector<char> log(size_t(std::max(len, 1)));
        glGetProgramInfoLog(program_, len, nullptr, log.data());
        error = std::string("shader link: ") + log.data();
        glDeleteProgram(program_);
        // Zeroed so that the destructor does not delete the program again.
        program_ = 0;
        return false;
    }
    return true;
}

void GlProgram::Use() const {
    glUseProgram(program_);
}

int GlProgram::Uniform(const char* name) const {
    return glGetUniformLocation(program_, name);
}

}  // namespace eng

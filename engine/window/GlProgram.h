// GlProgram: a compiled and linked shader program. Sources are written once for both OpenGL ES
// 3.0 and desktop OpenGL 3.3: the version line (and default precision for ES) is put in front.
#pragma once

#include <string>

namespace eng {

class GlProgram {
  public:
    GlProgram() = default;
    ~GlProgram();
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    // Compiles and links; attributes are bound to locations 0, 1, 2, ... in the order of
    // `attributes` (comma-separated names). False with `error` (the compiler's log) on failure.
    // `defines` (lines such as "#define LIT 1\n") go in front of both sources.
    bool Build(bool gles, const char* vertex, const char* fragment, const char* attributes,
               std::string& error, const std::string& defines = "");
    void Use() const;
    // The location of a uniform (cached by the caller; -1 when absent).
    int Uniform(const char* name) const;
    unsigned id() const { return program_; }

  private:
    unsigned program_ = 0;
};

}  // namespace eng

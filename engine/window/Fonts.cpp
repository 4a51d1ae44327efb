/*
 * Finds a font file, loads it into memory and serves metrics and glyph coverage from it through
 * SDL2_ttf. Locate chooses the face, Open reads its bytes and tries them, and after that the
 * metric and picture calls go through Get, which opens a size and style on first use. The open
 * fonts read from data_ and boldData_ on demand, so those buffers must not change or go away while
 * a font made from them is open. Advances are cached per character, size and style; line metrics,
 * kerning and pictures are asked for anew.
 */
#include "engine/window/Fonts.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <fstream>

extern char** environ;

namespace eng {

namespace {

// Runs fc-match (no shell; the pattern is one argument) and returns its output, or nullopt.
std::optional<std::string> RunFcMatch(const std::string& pattern, const char* format) {
    // fds[0] is the end to read and fds[1] the end to write. In the child the write end becomes
    // standard output, and then both original descriptors are closed.
    int fds[2];
    if (pipe(fds) != 0) return std::nullopt;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, fds[0]);
    posix_spawn_file_actions_addclose(&actions, fds[1]);
    const char* argv[] = {"fc-match", "-f", format, pattern.c_str(), nullptr};
    pid_t pid = 0;
    const int rc =
        posix_spawnp(&pid, "fc-match", &actions, nullptr, const_cast<char**>(argv), environ);
    posix_spawn_file_actions_destroy(&actions);
    // The parent's copy of the write end has to go before reading: read() reports the end only
    // once no process holds that end open, so the loop below would otherwise never finish.
    close(fds[1]);
    std::string out;
    if (rc == 0) {
        char buf[512];
        ssize_t n;
        while ((n = read(fds[0], buf, sizeof buf)) > 0) out.append(buf, size_t(n));
    }
    close(fds[0]);
    // When the spawn failed there is no child to wait for.
    if (rc != 0) return std::nullopt;
    int status = 0;
    // Waiting comes after the pipe is drained, since a child blocked on a full pipe would never
    // exit. The call also reaps the child.
    waitpid(pid, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return std::nullopt;
    return out;
}

// The lines of fc-match's output.
std::vector<std::string> Lines(const std::string& text) {
    // There is at least one element, even for empty text, so lines[0] can be read unchecked. The
    // text after the last newline counts too: "a\n0\n" gives "a", "0" and "".
    std::vector<std::string> out;
    size_t start = 0;
    while (start <= text.size()) {
        const size_t nl = text.find('\n', start);
        out.push_back(text.substr(start, nl == std::string::npos ? std::string::npos : nl - start));
        if (nl == std::string::npos) break;
        start = nl + 1;
    }
    return out;
}

// A file that is missing or empty gives nullopt. Reading through the buffer iterators need not set
// the stream's end flag, so both a good and an ended stream are accepted.
std::optional<std::vector<uint8_t>> ReadFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::vector<uint8_t> data((std::istreambuf_iterator<char>(in)),
                              std::istreambuf_iterator<char>());
    if ((!in.good() && !in.eof()) || data.empty()) return std::nullopt;
    return data;
}

}  // namespace

// Only the presence of the file is tested here; whether it is a font shows in Open. The error_code
// overload makes a failed lookup count as no file instead of throwing.
std::optional<FontFace> FontLibrary::Locate(const std::string& configured, std::string& error) {
    std::error_code ec;
    if (!configured.empty()) {
        if (!std::filesystem::is_regular_file(configured, ec)) {
            error = "the font file " + configured + " (setting font.path) does not exist";
            return std::nullopt;
        }
        return FontFace{configured, 0, {}, 0};
    }
    auto out = RunFcMatch("sans-serif:lang=zh-cn", "%{file}\n%{index}\n%{family[0]}\n");
    if (!out) {
        error = "fontconfig (fc-match) found no font; set font.path";
        return std::nullopt;
    }
    const std::vector<std::string> lines = Lines(*out);
    FontFace face;
    face.file = lines[0];
    // Text that is not a number gives 0, the first face.
    if (lines.size() > 1) face.index = std::atoi(lines[1].c_str());
    if (face.file.empty() || !std::filesystem::is_regular_file(face.file, ec)) {
        error = "fontconfig named no readable font file; set font.path";
        return std::nullopt;
    }
    // The family's bold face: only a face of the same family whose style says bold (fontconfig
    // answers with the regular face, or another family, when there is none).
    if (lines.size() > 2 && !lines[2].empty() && lines[2].find(':') == std::string::npos) {
        // A colon starts a property in a fontconfig pattern, so a family name containing one is
        // kept out by the test above and stays with synthetic bold.
        if (auto bold = RunFcMatch(lines[2] + ":lang=zh-cn:weight=bold",
                                   "%{file}\n%{index}\n%{family[0]}\n%{style[0]}\n")) {
            const std::vector<std::string> b = Lines(*bold);
            const int index = b.size() > 1 ? std::atoi(b[1].c_str()) : 0;
            // The same file is accepted under a different index, because one collection can hold
            // both weights: regular at index 2 and bold at index 5, say.
            if (b.size() > 3 && b[2] == lines[2] && b[3].find("Bold") != std::string::npos &&
                !(b[0] == face.file.string() && index == face.index) &&
                std::filesystem::is_regular_file(b[0], ec)) {
                face.boldFile = b[0];
                face.boldIndex = index;
            }
        }
    }
    return face;
}

std::unique_ptr<FontLibrary> FontLibrary::Open(const FontFace& face, std::string& error) {
    auto data = ReadFile(face.file);
    if (!data) {
        error = "cannot read the font file " + face.file.string();
        return nullptr;
    }
    // From here on an early return destroys `lib`, which closes its fonts and stops SDL2_ttf if
    // this call started it.
    std::unique_ptr<FontLibrary> lib(new FontLibrary());
    lib->face_ = face;
    lib->data_ = std::move(*data);
    if (!face.boldFile.empty()) {
        // Without its file, bold text falls back to the synthetic bold of the regular face.
        if (auto bold = ReadFile(face.boldFile)) lib->boldData_ = std::move(*bold);
    }
    // A library that finds SDL2_ttf already running leaves it running when it is destroyed.
    if (!TTF_WasInit()) {
        if (TTF_Init() != 0) {
            error = std::string("cannot start SDL2_ttf: ") + TTF_GetError();
            return nullptr;
        }
        lib->ttfInitHere_ = true;
    }
    TTF_Font* probe = lib->Get(32, false, false);
    if (!probe) {
        error = face.file.string() + " is not a font SDL2_ttf can read: " + TTF_GetError();
        return nullptr;
    }
    lib->hasCjk_ = TTF_GlyphIsProvided32(probe, 0x4E2D) != 0;  // 中
    // A bold file that does not open is dropped, which turns Get to synthetic bold. Clearing the
    // buffer is possible because no font was opened from it.
    if (lib->hasBoldFace() && !lib->Get(32, true, false)) lib->boldData_.clear();
    return lib;
}

// The fonts close before TTF_Quit and before the byte buffers, which are members and so outlive
// this body.
FontLibrary::~FontLibrary() {
    CloseAll();
    if (ttfInitHere_) TTF_Quit();
}

void FontLibrary::Close(TTF_Font* font) {
    TTF_CloseFont(font);
}

// The key holds the size above two style bits, so 32 pixels bold is 32 * 4 + 1 = 129. The cache
// owns the returned font and a later Get may close it, so callers use it at once and do not store
// it.
TTF_Font* FontLibrary::Get(int px, bool bold, bool italic) {
    px = std::clamp(px, 1, 512);
    const uint32_t key = uint32_t(px) << 2 | (bold ? 1u : 0u) | (italic ? 2u : 0u);
    if (TTF_Font* f = FindOpen(key)) return f;
    // Bold comes from the bold face when there is one, else from the synthetic style.
    const bool boldFace = bold && !boldData_.empty();
    const std::vector<uint8_t>& data = boldFace ? boldData_ : data_;
    // The stream reads the vector in place, without a copy. The 1 passed to the open call hands
    // the stream to SDL2_ttf, which frees it even on failure.
    SDL_RWops* rw = SDL_RWFromConstMem(data.data(), int(data.size()));
    if (!rw) return nullptr;
    TTF_Font* f = TTF_OpenFontIndexRW(rw, 1, px, boldFace ? face_.boldIndex : face_.index);
    if (!f) return nullptr;
    // The bold style is set only on the regular face, as a real bold face would be thickened a
    // second time.
    TTF_SetFontStyle(f, (bold && !boldFace ? TTF_STYLE_BOLD : 0) | (italic ? TTF_STYLE_ITALIC : 0));
    TTF_SetFontHinting(f, TTF_HINTING_LIGHT);
    KeepOpen(key, f);
    return f;
}

LineMetrics FontLibrary::Line(int px, bool bold, bool italic) {
    LineMetrics m;
    TTF_Font* f = Get(px, bold, italic);
    if (!f) return m;
    m.ascent = float(TTF_FontAscent(f));
    // SDL2_ttf gives the descent as a negative number: -7 becomes 7.
    m.descent = float(-TTF_FontDescent(f));
    m.height = float(TTF_FontLineSkip(f));
    return m;
}

float FontLibrary::Advance(uint32_t cp, int px, bool bold, bool italic) {
    // The clamped size needs bits 2 to 11 (512 << 2 is 2048), so it cannot run into the character
    // above it. 'A' (65) at 16 pixels bold gives 266240 + 64 + 1 = 266305.
    const uint64_t key = uint64_t(cp) << 12 | uint64_t(std::clamp(px, 1, 512)) << 2 |
                         (bold ? 1u : 0u) | (italic ? 2u : 0u);
    if (auto it = advances_.find(key); it != advances_.end()) return it->second;
    float adv = 0;
    if (TTF_Font* f = Get(px, bold, italic)) {
        int minx, maxx, miny, maxy, a = 0;
        if (TTF_GlyphMetrics32(f, cp, &minx, &maxx, &miny, &maxy, &a) == 0) adv = float(a);
    }
    // A failure is stored as 0 too and is not tried again.
    advances_[key] = adv;
    return adv;
}

float FontLibrary::Kerning(uint32_t left, uint32_t right, int px, bool bold, bool italic) {
    TTF_Font* f = Get(px, bold, italic);
    return f ? float(TTF_GetFontKerningSizeGlyphs32(f, left, right)) : 0.0f;
}

// `out` is emptied first, so a false result leaves no old picture in it.
bool FontLibrary::Render(uint32_t cp, int px, bool bold, bool italic, GlyphImage& out) {
    out = GlyphImage{};
    TTF_Font* f = Get(px, bold, italic);
    if (!f || !TTF_GlyphIsProvided32(f, cp)) return false;
    int minx = 0, maxx, miny, maxy, adv;
    if (TTF_GlyphMetrics32(f, cp, &minx, &maxx, &miny, &maxy, &adv) != 0) return false;
    SDL_Surface* s = TTF_RenderGlyph32_Blended(f, cp, SDL_Color{255, 255, 255, 255});
    if (!s) return false;
    // The surface holds one line: the pen starts at -minx when the glyph reaches left of it, and
    // the baseline is the font's ascent below the top. Only the inked box is kept.
    const int penX = std::max(0, -minx);
    const int baseline = TTF_FontAscent(f);
    SDL_LockSurface(s);
    // The box starts inside out, so the first inked pixel sets all four sides. With no ink x1
    // stays -1, below x0, and the glyph counts as blank.
    int x0 = s->w, x1 = -1, y0 = s->h, y1 = -1;
    auto alphaAt = [&](int x, int y) {
        const auto* row = static_cast<const uint32_t*>(
            static_cast<const void*>(static_cast<const uint8_t*>(s->pixels) + y * s->pitch));
        return uint8_t(row[x] >> 24);  // ARGB8888
    };
    for (int y = 0; y < s->h; ++y)
        for (int x = 0; x < s->w; ++x)
            if (alphaAt(x, y)) {
                x0 = std::min(x0, x);
                x1 = std::max(x1, x);
                y0 = std::min(y0, y);
                y1 = std::max(y1, y);
            }
    bool inked = x1 >= x0;
    if (inked) {
        out.width = x1 - x0 + 1;
        out.height = y1 - y0 + 1;
        // With minx = -2 the pen is at column 2, so ink from column 0 gives left = -2. With an
        // ascent of 30, ink from row 8 gives top = 22.
        out.left = x0 - penX;
        out.top = baseline - y0;
        out.coverage.resize(size_t(out.width) * size_t(out.height));
        for (int y = 0; y < out.height; ++y)
            for (int x = 0; x < out.width; ++x)
                out.coverage[size_t(y) * size_t(out.width) + size_t(x)] = alphaAt(x0 + x, y0 + y);
    }
    SDL_UnlockSurface(s);
    SDL_FreeSurface(s);
    return inked;
}

}  // namespace eng

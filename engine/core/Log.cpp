/*
 * Formats numbers and sends log lines to their outputs. The variadic Debug and Error join their
 * arguments and call Write, which masks secrets once and then passes the same text to standard
 * error, the file and the active capture. The outputs, the secrets and the current capture live in
 * one shared LogState that has no lock, so calls must stay on one thread.
 */
#include "engine/core/Log.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <memory>

namespace eng {
namespace {

struct LogState {
    std::unique_ptr<std::ofstream> file;
    bool echoDebug = false;
    std::vector<std::string> secrets;
    // Not owned: points to the innermost live Capture, which links back to the one before it.
    Log::Capture* capture = nullptr;
};

LogState& State() {
    // Built on first use, so logging also works during static initialisation.
    static LogState s;
    return s;
}

std::string Redact(std::string line) {
    for (const auto& secret : State().secrets) {
        if (secret.empty()) continue;
        // The search resumes after the three asterisks, so replaced text is not scanned again.
        for (size_t pos = line.find(secret); pos != std::string::npos;
             pos = line.find(secret, pos + 3)) {
            line.replace(pos, secret.size(), "***");
        }
    }
    return line;
}

// Turns a to_chars result like "1e+20" into the "1E+20" form and leaves other texts alone.
template <class T>
std::string Shortest(T v) {
    if (std::isnan(v)) return "NaN";
    if (std::isinf(v)) return v > 0 ? "Infinity" : "-Infinity";
    char buf[64];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v);
    if (ec != std::errc()) return "0";
    std::string s(buf, end);
    size_t e = s.find('e');
    if (e != std::string::npos) {
        // Plain notation for moderately sized values, as the game's texts expect.
        int exp = std::atoi(s.c_str() + e + 1);
        // Exponents from -5 to 14 are written out. "1.5e-05" gives digits "15" and pointPos -4,
        // hence "0.000015"; "1e+05" gives pointPos 6, hence "100000".
        if (exp >= -5 && exp < 15) {
            std::string mant = s.substr(0, e);
            bool neg = !mant.empty() && mant[0] == '-';
            if (neg) mant = mant.substr(1);
            std::string digits;
            for (char c : mant)
                if (c != '.') digits += c;
            int pointPos = 1 + exp;  // digits before the decimal point
            std::string out;
            if (pointPos <= 0) {
                out = "0." + std::string(size_t(-pointPos), '0') + digits;
            } else if (size_t(pointPos) >= digits.size()) {
                out = digits + std::string(size_t(pointPos) - digits.size(), '0');
            } else {
                out = digits.substr(0, size_t(pointPos)) + "." + digits.substr(size_t(pointPos));
            }
            return (neg ? "-" : "") + out;
        }
        s[e] = 'E';
        if (s[e + 1] != '-' && s[e + 1] != '+') s.insert(e + 1, "+");
    }
    return s;
}

}  // namespace

std::string FormatGeneral(float v) {
    return Shortest(v);
}
std::string FormatGeneral(double v) {
    return Shortest(v);
}
std::string Log::FormatFloat(float v) {
    return Shortest(v);
}
std::string Log::FormatDouble(double v) {
    return Shortest(v);
}

void Log::Write(LogLevel level, const std::string& raw) {
    LogState& s = State();
    std::string line = Redact(raw);
    const char* tag = level == LogLevel::Error ? "[error] " : "[debug] ";
    if (level == LogLevel::Error || s.echoDebug) std::cerr << tag << line << '\n';
    if (s.file && *s.file) {
        *s.file << tag << line << '\n';
        // Flushed line by line, so the last lines reach the file even if the process dies right
        // after.
        s.file->flush();
    }
    if (s.capture) {
        // Captured lines carry no level tag, and an error goes into both lists. An outer capture
        // misses what is written while an inner one exists.
        s.capture->lines_.push_back(line);
        if (level == LogLevel::Error) s.capture->errors_.push_back(line);
    }
}

void Log::SetFile(const std::filesystem::path& path) {
    LogState& s = State();
    s.file.reset();
    if (path.empty()) return;
    std::error_code ec;
    // Errors are ignored here, as a bare file name has no parent folder to create. If the file
    // then fails to open, the stream test in Write skips it.
    std::filesystem::create_directories(path.parent_path(), ec);
    s.file = std::make_unique<std::ofstream>(path, std::ios::app);
}

void Log::SetEchoDebug(bool on) {
    State().echoDebug = on;
}

void Log::AddSecret(const std::string& secret) {
    // Texts under four characters are not registered, since they would also match inside ordinary
    // words.
    if (secret.size() >= 4) State().secrets.push_back(secret);
}

Log::Capture::Capture() {
    previous_ = State().capture;
    State().capture = this;
}

Log::Capture::~Capture() {
    // Restores the enclosing capture, so captures must end in the reverse order of their creation.
    State().capture = previous_;
}

bool Log::Capture::Contains(const std::string& fragment) const {
    for (const auto& l : lines_)
        if (l.find(fragment) != std::string::npos) return true;
    return false;
}

}  // namespace eng

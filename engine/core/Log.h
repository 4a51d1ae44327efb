// Logging with two levels, to standard error and to a log file in the data folder.
//
//   eng::Log::Debug("loading ", path);
//   eng::Log::Error("Event is Trigger:", name, ":", what);
//
// Arguments are concatenated with operator<<; floats print in their shortest round-trip form.
// Tests can capture the lines (Capture) to check that a failure was reported.
// Main thread only: the engine's workers (web transfers, background scene reads, save-store
// backups) hand their outcome to the main thread, which logs it.
#pragma once

#include <filesystem>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

namespace eng {

enum class LogLevel { Debug, Error };

class Log {
  public:
    template <class... Args>
    static void Debug(const Args&... args) {
        Write(LogLevel::Debug, Concat(args...));
    }
    template <class... Args>
    static void Error(const Args&... args) {
        Write(LogLevel::Error, Concat(args...));
    }
    static void Write(LogLevel level, const std::string& line);

    // Also append every line to this file (empty path: stop). The file is opened in append mode.
    static void SetFile(const std::filesystem::path& path);
    // Debug lines go to standard error only when this is on (error lines always do).
    static void SetEchoDebug(bool on);
    // Replaces secrets in every line written from now on with "***" (e.g. API keys).
    static void AddSecret(const std::string& secret);

    // Collects the lines written while it exists (for tests); lines still go to their outputs.
    class Capture {
      public:
        Capture();
        ~Capture();
        Capture(const Capture&) = delete;
        Capture& operator=(const Capture&) = delete;
        const std::vector<std::string>& lines() const { return lines_; }
        const std::vector<std::string>& errors() const { return errors_; }
        bool Contains(const std::string& fragment) const;
        void Clear() {
            lines_.clear();
            errors_.clear();
        }

      private:
        friend class Log;
        std::vector<std::string> lines_;
        std::vector<std::string> errors_;
        Capture* previous_ = nullptr;
    };

    template <class... Args>
    static std::string Concat(const Args&... args) {
        std::ostringstream os;
        (Put(os, args), ...);
        return os.str();
    }

  private:
    template <class T>
    static void Put(std::ostringstream& os, const T& v) {
        if constexpr (std::is_same_v<T, float>) {
            os << FormatFloat(v);
        } else if constexpr (std::is_same_v<T, double>) {
            os << FormatDouble(v);
        } else if constexpr (std::is_same_v<T, bool>) {
            os << (v ? "True" : "False");
        } else {
            os << v;
        }
    }
    static std::string FormatFloat(float v);
    static std::string FormatDouble(double v);
};

// Shortest text that reads back as the same value ("1.5", "75", "0.1", "1E+20"), the way the
// game's texts print plain numbers.
std::string FormatGeneral(float v);
std::string FormatGeneral(double v);

}  // namespace eng

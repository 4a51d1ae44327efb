// Haptics: vibration patterns by name. The engine installs RecordingHaptics (it records the
// patterns played); a device build would drive the vibrator.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace eng {

enum class HapticPattern {
    Warning,
    Failure,
    Success,
    Light,
    Medium,
    Heavy,
    Default,
    Vibrate,
    Selection
};

class Haptics {
  public:
    virtual ~Haptics();
    // Plays the pattern named `name`: "warning", "failure", "success", "light", "medium",
    // "heavy", "default", "vibrate" or "selection". Any other name plays nothing (false).
    bool Play(const std::string& name);

    static std::optional<HapticPattern> PatternByName(const std::string& name);
    static const char* NameOf(HapticPattern pattern);

    // How a device with a vibrator plays a pattern: its strength (0..1) and its length.
    struct Rumble {
        float strength;
        int ms;
    };
    static Rumble RumbleOf(HapticPattern pattern);

  protected:
    virtual void PlayPattern(HapticPattern pattern) = 0;
};

class RecordingHaptics : public Haptics {
  public:
    const std::vector<HapticPattern>& played() const { return played_; }
    // The patterns played so far; the record starts empty again.
    std::vector<HapticPattern> TakePlayed();

  protected:
    void PlayPattern(HapticPattern pattern) override { played_.push_back(pattern); }

  private:
    std::vector<HapticPattern> played_;
};

}  // namespace eng

// WebAudio: the engine's Audio in the browser: the game's synthesised sounds (SoundSynth.h) played
// through the page's Web Audio context. A browser starts that context only after a user gesture,
// so the page creates it on the first touch or click (app/web/pre.js); sounds asked for before it
// are not played. A name with no sound is reported once, as on the desktop.
#pragma once

#include <set>
#include <string>

#include "engine/platform/Audio.h"

namespace app {

class WebAudio : public eng::Audio {
  public:
    static constexpr int kSampleRate = 44100;
    void Play(const std::string& sound, float volume = 1.0f) override;

  private:
    std::set<std::string> defined_, reported_;
};

}  // namespace app

// WebAudio: the engine's Audio in the browser: the game's synthesised sounds (SoundSynth.h) played
// through the page's Web Audio context. A browser starts that context only after a user gesture,
// so the page creates it on the first touch or click (app/web/pre.js); sounds asked for before it
// are not played. The sounds are described in the content's "audio/sounds.json", read on the first
// play. A name with no sound is reported once, as on the desktop. The music loop is not played
// in the browser yet.
#pragma once

#include <set>
#include <string>

#include "engine/platform/Audio.h"
#include "engine/window/SoundSynth.h"

namespace app {

class WebAudio : public eng::Audio {
  public:
    static constexpr int kSampleRate = 44100;
    void Play(const std::string& sound, float volume = 1.0f) override;
    void SetMusic(const std::string&, bool) override {}

  private:
    std::set<std::string> defined_, reported_;
    eng::SoundBank bank_;
    bool loaded_ = false;
};

}  // namespace app

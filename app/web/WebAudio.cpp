#include "app/web/WebAudio.h"

#include <emscripten.h>

#include <algorithm>
#include <vector>

#include "engine/core/Log.h"
#include "engine/window/SoundSynth.h"

namespace app {

void WebAudio::Play(const std::string& sound, float volume) {
    if (!defined_.contains(sound)) {
        const auto& names = eng::SynthSoundNames();
        if (std::find(names.begin(), names.end(), sound) == names.end()) {
            if (reported_.insert(sound).second)
                eng::Log::Error("Audio: no sound named '", sound, "'");
            return;
        }
        // The samples are handed to the page once; it keeps them for every later play.
        const std::vector<int16_t> pcm = eng::SynthesizeSound(sound, kSampleRate);
        EM_ASM({ Module.munchoraDefineSound(UTF8ToString($0), $1, $2, $3); }, sound.c_str(),
               pcm.data(), int(pcm.size()), kSampleRate);
        defined_.insert(sound);
    }
    EM_ASM({ Module.munchoraPlaySound(UTF8ToString($0), $1); }, sound.c_str(),
           double(ClampVolume(volume)));
}

}  // namespace app

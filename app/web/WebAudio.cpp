#include "app/web/WebAudio.h"

#include <emscripten.h>

#include <algorithm>
#include <vector>

#include "engine/core/Log.h"

namespace app {

void WebAudio::Play(const std::string& sound, float volume) {
    if (!defined_.contains(sound)) {
        if (!loaded_) {
            loaded_ = true;
            std::string error;
            if (!eng::LoadSoundBank("/content/audio/sounds.json", bank_, error))
                eng::Log::Error("Audio: ", error);
        }
        const auto recipe =
            std::find_if(bank_.sounds.begin(), bank_.sounds.end(),
                         [&](const eng::SoundRecipe& r) { return r.name == sound; });
        if (recipe == bank_.sounds.end()) {
            if (reported_.insert(sound).second)
                eng::Log::Error("Audio: no sound named '", sound, "'");
            return;
        }
        // The samples are handed to the page once; it keeps them for every later play.
        const std::vector<int16_t> pcm = eng::SynthesizeSound(*recipe, kSampleRate);
        EM_ASM({ Module.munchoraDefineSound(UTF8ToString($0), $1, $2, $3); }, sound.c_str(),
               pcm.data(), int(pcm.size()), kSampleRate);
        defined_.insert(sound);
    }
    EM_ASM({ Module.munchoraPlaySound(UTF8ToString($0), $1); }, sound.c_str(),
           double(ClampVolume(volume)));
}

}  // namespace app

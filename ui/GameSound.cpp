/*
 * Routes effects and music to the engine's audio according to the player's switch. Play and
 * Refresh both start with Ensure, which creates one persistent object on first use; that object
 * receives focus changes and passes them on to Refresh.
 */
#include "ui/GameSound.h"

#include "data/DataContral.h"
#include "data/PlayerData.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Audio.h"
#include "engine/ui/EventSystem.h"

eng::Ref<GameSound> GameSound::inst_;

bool GameSound::SoundOn() {
    const PlayerData* data = DataContral::playerData.get();
    return !data || data->HasMusic;
}

GameSound* GameSound::Ensure() {
    if (GameSound* s = inst_.get()) return s;
    eng::Engine* e = eng::Engine::TryCurrent();
    if (!e) return nullptr;
    eng::GameObject* go = eng::GameObject::Create("GameSound");
    eng::GameObject::DontDestroyOnLoad(go);
    GameSound* s = go->AddComponent<GameSound>();
    inst_ = s;
    e->eventSystem().buttonClickHook = [](eng::Button&) { Play("Click"); };
    return s;
}

void GameSound::Play(const std::string& name, float volume) {
    // Ensure comes first so that the click hook is installed even while sound is off. It also
    // stops the call when there is no engine.
    if (!Ensure() || !SoundOn()) return;
    eng::Engine::Current().audio().Play(name, volume);
}

void GameSound::Refresh() {
    GameSound* s = Ensure();
    if (!s) return;
    eng::Engine::Current().audio().SetMusic(kMusic, SoundOn() && s->focused_);
}

void GameSound::OnApplicationFocus(bool hasFocus) {
    focused_ = hasFocus;
    Refresh();
}

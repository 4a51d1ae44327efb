/*
 * Forwards the static calls to the TimeState that the current engine holds, looking the engine up
 * again on each call. Nothing is cached here, so a time scale set here takes effect at the
 * engine's next Advance.
 */
#include "engine/core/Time.h"

#include "engine/core/Engine.h"

namespace eng {

float Time::deltaTime() {
    return Engine::Current().time().deltaTime();
}
float Time::unscaledDeltaTime() {
    return Engine::Current().time().unscaledDeltaTime();
}
double Time::time() {
    return Engine::Current().time().time();
}
double Time::unscaledTime() {
    return Engine::Current().time().unscaledTime();
}
float Time::timeScale() {
    return Engine::Current().time().timeScale();
}
void Time::SetTimeScale(float s) {
    Engine::Current().time().SetTimeScale(s);
}
uint64_t Time::frameCount() {
    return Engine::Current().time().frameCount();
}

}  // namespace eng

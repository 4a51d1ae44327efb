#include "engine/anim/AnimationSystem.h"

namespace eng {
void AnimationSystem::Update(float) {}
}  // namespace eng

#include "engine/scene/SceneManager.h"

namespace eng {
void SceneManager::ProcessPending() { (void)engine_; }
}  // namespace eng

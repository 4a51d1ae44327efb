#include "engine/ui/EventSystem.h"

namespace eng {
void EventSystem::Process(Input&) {}
}  // namespace eng

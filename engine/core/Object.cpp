/*
 * Numbers objects from a process-wide atomic counter that starts at 1.
 */
#include "engine/core/Object.h"

#include <atomic>

namespace eng {
namespace {
std::atomic<uint64_t> g_nextId{1};
}

Object::Object() : id_(g_nextId++) {}
Object::~Object() = default;

}  // namespace eng

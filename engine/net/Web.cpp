#include "engine/net/Web.h"

namespace eng {
Web::~Web() = default;
void Web::Pump() {}
}  // namespace eng

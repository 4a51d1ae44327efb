// Application information and system services: placeholder until the platform layer lands.
#pragma once

namespace eng {

class Application {};

}  // namespace eng

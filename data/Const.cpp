/*
 * Looks up the legal page addresses in the engine settings on each call; without a current engine
 * they are empty.
 */
#include "data/Const.h"

#include "engine/core/Engine.h"

namespace {
std::string Setting(const char* key) {
    eng::Engine* e = eng::Engine::TryCurrent();
    return e ? e->settings().GetString(key) : std::string();
}
}  // namespace

std::string Const::TermsURL() {
    return Setting(kTermsUrlKey);
}

std::string Const::PolicyURL() {
    return Setting(kPolicyUrlKey);
}

/*
 * Resolves child paths for components being set up and logs failed lookups, so callers only have
 * to test the result for null.
 */
#include "gameplay/ChildLookup.h"

#include <string>

#include "engine/core/Log.h"

eng::Transform* ChildLookup::Find(const eng::Transform* from, std::string_view path) {
    // A null start returns silently, as there is no object to name.
    if (!from) return nullptr;
    if (path == ".") return const_cast<eng::Transform*>(from);
    eng::Transform* t = from->Find(path);
    if (!t) eng::Log::Error(from->GetPath(), ": missing child '", std::string(path), "'");
    return t;
}

void ChildLookup::ReportMissingComponent(const eng::Transform* at, std::string_view path) {
    eng::Log::Error(at->GetPath(), ": the child '", std::string(path),
                    "' lacks the component it needs");
}

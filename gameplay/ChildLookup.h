// ChildLookup: finds the scene elements a component needs by their child paths, when the
// component is set up. A path that does not resolve is reported as one error line naming the
// object and the path ("S1/Player: missing child 'Model/Top'"); the caller keeps the element empty
// and skips whatever needs it.
#pragma once

#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

struct ChildLookup {
    // The descendant of `from` at `path` ("." is `from` itself), or null (logged).
    static eng::Transform* Find(const eng::Transform* from, std::string_view path);
    // The component T on that descendant, or null (logged when the path or the component is
    // missing).
    template <class T>
    static T* Get(const eng::Transform* from, std::string_view path) {
        eng::Transform* t = Find(from, path);
        if (!t) return nullptr;
        T* c = t->gameObject()->GetComponent<T>();
        if (!c) ReportMissingComponent(t, path);
        return c;
    }

  private:
    static void ReportMissingComponent(const eng::Transform* at, std::string_view path);
};

// Small null-safe helpers every panel and item uses to show, hide and fill its elements. A missing
// element (null, or a handle whose object is gone) is skipped silently: the panel already logged
// it when it looked the element up.
#pragma once

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/ui/Text.h"

namespace ui {

inline void SetShown(eng::Transform* t, bool on) {
    if (t) t->gameObject()->SetActive(on);
}
inline void SetShown(eng::Component* c, bool on) {
    if (c) c->gameObject()->SetActive(on);
}
template <class C>
void SetShown(const eng::Ref<C>& c, bool on) {
    if (C* p = c.get()) p->gameObject()->SetActive(on);
}

// Sets the text when it differs (an unchanged text is not laid out again).
inline void SetText(eng::Text* t, const std::string& value) {
    if (t && t->text() != value) t->SetText(value);
}
inline void SetText(const eng::Ref<eng::Text>& t, const std::string& value) {
    SetText(t.get(), value);
}
// The text of the element at `path` below `parent`.
inline void SetText(eng::Transform* parent, const char* path, const std::string& value) {
    eng::Transform* t = parent ? parent->Find(path) : nullptr;
    if (t) SetText(t->gameObject()->GetComponent<eng::Text>(), value);
}

}  // namespace ui

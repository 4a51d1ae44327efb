/*
 * Answers only the "LoadScene" message with a non-empty argument, hiding the referenced object, if
 * there is one, before requesting the scene.
 */
#include "ui/SceneSwitch.h"

#include "engine/core/Engine.h"
#include "engine/core/Serialization.h"
#include "engine/scene/SceneManager.h"

ENG_REGISTER_COMPONENT(SceneSwitch);

void SceneSwitch::Deserialize(eng::FieldReader& fields) {
    fields.ReadRef("hide", hide);
}

void SceneSwitch::OnMessage(const std::string& method, const std::string& argument) {
    if (method != "LoadScene" || argument.empty()) return;
    if (eng::GameObject* go = hide.get()) go->SetActive(false);
    eng::Engine::Current().scenes().LoadScene(argument);
}

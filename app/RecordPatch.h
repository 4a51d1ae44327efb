// RecordPatch: a console-scenario aid that starts the game from a prepared player record (prefab
// "Debug/<Name>", instantiated when the setting "debug.prefab" names it). As soon as the record is
// loaded it overwrites the fields its "record" object names (PlayerData field names, JSON values)
// and saves the record once; the rest of the record is what loading made of it. A scenario uses
// it to play as a player who has, for example, finished the tutorials.
#pragma once

#include <nlohmann/json.hpp>

#include "engine/core/Behaviour.h"

namespace app {

class RecordPatch : public eng::Behaviour {
  public:
    // Registers the component for data files (once per process).
    static void Register();

    void Deserialize(eng::FieldReader& r) override;
    void Update() override;

    // Writes `patch` over the loaded record and saves it; false (logged) when there is no loaded
    // record or a value does not fit its field (the record is then left as it was).
    static bool Apply(const nlohmann::json& patch);

  private:
    nlohmann::json record_ = nlohmann::json::object();
    bool applied_ = false;
};

}  // namespace app

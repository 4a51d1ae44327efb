/*
 * Merges a prepared set of fields into the loaded player record, once. Deserialize keeps the
 * patch, Update waits for the record to exist, and Apply merges, checks and saves it, or puts the
 * old record back.
 */
#include "app/RecordPatch.h"

#include "data/DataContral.h"
#include "data/PlayerData.h"
#include "engine/core/Log.h"
#include "engine/core/Serialization.h"

namespace app {

void RecordPatch::Register() {
    static const bool registered = [] {
        eng::ComponentRegistry::Register("RecordPatch",
                                         [] { return std::make_shared<RecordPatch>(); });
        return true;
    }();
    (void)registered;
}

void RecordPatch::Deserialize(eng::FieldReader& r) {
    if (!r.Has("record")) return;
    const nlohmann::json& record = r.fields()["record"];
    if (record.is_object())
        record_ = record;
    else
        r.Error("record", "expected an object of PlayerData fields");
}

void RecordPatch::Update() {
    // Marked as applied before the attempt, so a patch that fails is logged once and not retried
    // every frame.
    if (applied_ || !DataContral::playerData) return;
    applied_ = true;
    Apply(record_);
}

bool RecordPatch::Apply(const nlohmann::json& patch) {
    PlayerData* data = DataContral::playerData.get();
    if (!data) {
        eng::Log::Error("RecordPatch: no player record is loaded");
        return false;
    }
    const nlohmann::json before = data->ToJson();
    nlohmann::json merged = before;
    // Merge-patch rules hold: nested objects merge key by key, arrays are replaced whole, and a
    // null removes its key.
    merged.merge_patch(patch);
    data->Fill(merged);
    // Reading the record back shows whether each value was taken. A name or value that ToJson does
    // not return unchanged makes the two differ, and the earlier record is restored without
    // saving.
    if (data->ToJson() != merged) {
        eng::Log::Error("RecordPatch: some values did not fit their fields: ", patch.dump());
        data->Fill(before);
        return false;
    }
    eng::Log::Debug("RecordPatch: the player record now has ", patch.dump());
    DataContral::SaveData();
    return true;
}

}  // namespace app

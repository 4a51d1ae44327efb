/*
 * Runs the per-frame advance of registered animators and turns controller names into shared,
 * parsed controllers. Animators add and remove themselves through a list of raw pointers, which
 * Update walks by index while event receivers may change it. Loading goes from the cache to a name
 * check, then to the packaged binary or the JSON text, and last to AnimatorController::FromJson.
 * Both the list and the cache belong to one engine's system.
 */
#include "engine/anim/AnimationSystem.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/scene/ObjectBinary.h"
#include "engine/scene/Resources.h"

namespace eng {

namespace {

// A controller name is a relative path of plain segments ("Animators/Eater"); anything that
// could leave the content folder is refused.
bool IsPlainName(const std::string& name) {
    if (name.empty() || name.front() == '/' || name.find('\\') != std::string::npos ||
        name.find(':') != std::string::npos || name.find('\0') != std::string::npos)
        return false;
    // The bound includes size(), so a trailing slash still yields a last, empty segment:
    // "Animators/" gives "Animators" and then "", which is refused.
    size_t start = 0;
    while (start <= name.size()) {
        size_t slash = name.find('/', start);
        std::string seg =
            name.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        if (seg.empty() || seg == "." || seg == "..") return false;
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    return true;
}

}  // namespace

AnimationSystem::AnimationSystem() = default;
AnimationSystem::~AnimationSystem() = default;

void AnimationSystem::Register(Animator* a) {
    animators_.push_back(a);
}

// Empties the slot instead of erasing it, because this can run from an event receiver inside
// Update, where erasing would shift later animators under the loop index. animatorCount()
// subtracts nulls_, so the two must change together.
void AnimationSystem::Unregister(Animator* a) {
    auto it = std::find(animators_.begin(), animators_.end(), a);
    if (it == animators_.end()) return;
    *it = nullptr;
    ++nulls_;
}

void AnimationSystem::Update(float dt) {
    // The size is taken once so animators registered during the walk wait a frame; slots are read
    // by index because push_back may reallocate the vector.
    const size_t n = animators_.size();
    for (size_t i = 0; i < n; ++i) {
        Animator* a = animators_[i];
        if (!a || a->IsDestroyRequested() || !a->isActiveAndEnabled()) continue;
        // Event receivers may end the animator's life meanwhile: Animator::Deliver holds it while
        // they run, and the advance stops when it is gone.
        a->Advance(dt);
    }
    // Compaction waits until the walk is over and more than a quarter of the slots are empty: 17
    // empty of 60 compacts (68 > 60), 17 of 68 does not. std::remove keeps the remaining animators
    // in order.
    if (nulls_ > 16 && nulls_ * 4 > animators_.size()) {
        animators_.erase(std::remove(animators_.begin(), animators_.end(), nullptr),
                         animators_.end());
        nulls_ = 0;
    }
}

std::shared_ptr<const AnimatorController> AnimationSystem::LoadController(const std::string& name) {
    auto it = cache_.find(name);
    if (it != cache_.end()) return it->second;
    std::shared_ptr<const AnimatorController> result;
    if (!IsPlainName(name)) {
        Log::Error("Animator: bad controller name '", name, "'");
    } else {
        std::string rel = name;
        // "Animators/Eater" and "Eater" lead to the same file, but each spelling has its own cache
        // entry.
        if (rel.rfind("Animators/", 0) == 0) rel = rel.substr(10);
        std::string shown = "content/animators/" + rel + ".json";
        Engine* e = Engine::TryCurrent();
        const std::filesystem::path file =
            e ? e->contentDir() / "animators" / (rel + ".json") : std::filesystem::path();
        // The packaged binary form of the file when it is up to date: no text to parse.
        std::optional<nlohmann::json> binary;
        if (e) binary = objectbinary::ReadUpToDate(e->resources().BinaryFileFor(file), file);
        std::ifstream in;
        if (e && !binary) in.open(file, std::ios::binary);
        if (!binary && !in) {
            Log::Error(shown, ": cannot be read");
        } else {
            nlohmann::json doc;
            if (binary) {
                doc = std::move(*binary);
            } else {
                std::stringstream text;
                text << in.rdbuf();
                // Content JSON may carry // and /* */ comments.
                doc = nlohmann::json::parse(text.str(), nullptr, false, true);
            }
            std::string error;
            std::shared_ptr<AnimatorController> c;
            // Parsing runs with exceptions off, so malformed text arrives here as a discarded
            // value.
            if (doc.is_discarded()) {
                error = "not valid JSON";
            } else {
                c = AnimatorController::FromJson(doc, error);
            }
            if (!c) {
                Log::Error(shown, ": ", error);
            } else {
                c->SetSource(shown);
                result = std::move(c);
            }
        }
    }
    // Failures are stored as null too, so a bad name is neither read nor logged again.
    cache_[name] = result;
    return result;
}

void AnimationSystem::AddController(const std::string& name,
                                    std::shared_ptr<const AnimatorController> c) {
    // Replaces an existing entry, including a cached failure; animators already playing the old
    // controller keep it through their own shared pointer.
    cache_[name] = std::move(c);
}

}  // namespace eng

// AnimationSystem: advances every animator of one engine (stage 8 of the frame, see Engine.h)
// and keeps the animator controllers read from content, one shared copy per name.
#pragma once

#include <cstddef>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace eng {

class Animator;
class AnimatorController;

class AnimationSystem {
  public:
    AnimationSystem();
    ~AnimationSystem();
    AnimationSystem(const AnimationSystem&) = delete;
    AnimationSystem& operator=(const AnimationSystem&) = delete;

    // Stage 8 of the frame: advances every active and enabled animator by the game-time delta,
    // in the order they were created. Animators created meanwhile start with the next frame.
    void Update(float dt);

    // Animators register themselves when attached and leave when detached.
    void Register(Animator* a);
    void Unregister(Animator* a);
    size_t animatorCount() const { return animators_.size() - nulls_; }

    // The controller "Animators/<Name>" (content/animators/<Name>.json under the engine's content
    // folder), read once and then shared; null (logged once) when the name is not a plain
    // relative name, or the file is missing or malformed.
    std::shared_ptr<const AnimatorController> LoadController(const std::string& name);
    // Puts a controller in the cache under `name` (for tools and tests).
    void AddController(const std::string& name, std::shared_ptr<const AnimatorController> c);

  private:
    std::vector<Animator*> animators_;
    size_t nulls_ = 0;
    std::map<std::string, std::shared_ptr<const AnimatorController>> cache_;
};

}  // namespace eng

// RenderRegistry: the live cameras, drawable components and lights, in creation order, so that
// Camera::main() and the render walk (RenderFrame.h) need not search the scenes. Components add
// themselves when attached and leave when detached (destroyed), so the lists never hold a
// component that is gone; filtering for active and enabled happens where the lists are read.
#pragma once

#include <vector>

namespace eng {

class Camera;
class RenderComponent;
class Light;

class RenderRegistry {
  public:
    static const std::vector<Camera*>& cameras() { return cameras_; }
    static const std::vector<RenderComponent*>& renderers() { return renderers_; }
    static const std::vector<Light*>& lights() { return lights_; }

    static void Add(Camera* c) { cameras_.push_back(c); }
    static void Add(RenderComponent* r) { renderers_.push_back(r); }
    static void Add(Light* l) { lights_.push_back(l); }
    static void Remove(Camera* c) { Erase(cameras_, c); }
    static void Remove(RenderComponent* r) { Erase(renderers_, r); }
    static void Remove(Light* l) { Erase(lights_, l); }

  private:
    // Searched from the back: what goes first is mostly what came last (effects, tips), and the
    // list keeps its order (the drawing order of equal items).
    template <class T>
    static void Erase(std::vector<T*>& list, T* item) {
        for (size_t i = list.size(); i-- > 0;) {
            if (list[i] == item) {
                list.erase(list.begin() + long(i));
                return;
            }
        }
    }
    static inline std::vector<Camera*> cameras_;
    static inline std::vector<RenderComponent*> renderers_;
    static inline std::vector<Light*> lights_;
};

}  // namespace eng

// MonoSingleton<T>: a component that exists once per engine and is created on first use.
//
// T::inst() returns the live instance: a T already present on an active object of the loaded
// scenes, or else a new persistent object named after T ("ToolManager") carrying a new T. OnInit
// runs once, when the instance is acquired. The handle is weak: when the object is destroyed (or
// the engine torn down) the next inst() builds a new one, so each engine starts fresh.
#pragma once

#include <mutex>

#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

template <class T>
class MonoSingleton : public eng::Behaviour {
  public:
    static T* inst() {
        if (T* t = m_inst.get()) return t;
        std::lock_guard<std::mutex> lock(m_lock());
        // Checked again inside the lock: creation is guarded even though the game calls from the
        // main thread only.
        if (T* t = m_inst.get()) return t;
        T* found = FindLive();
        if (!found) {
            eng::GameObject* go = eng::GameObject::Create("MonoSingleton");
            found = go->AddComponent<T>();
            go->SetName(found->TypeName());
            eng::GameObject::DontDestroyOnLoad(go);
        }
        m_inst = found;
        static_cast<MonoSingleton*>(found)->OnInit();
        return found;
    }

  protected:
    MonoSingleton() = default;
    // Runs once, when inst() first hands out this instance.
    virtual void OnInit() {}

  private:
    static T* FindLive() {
        eng::Engine& e = eng::Engine::Current();
        for (eng::Scene* scene : {&e.activeScene(), &e.persistentScene()}) {
            for (eng::GameObject* root : scene->GetRootGameObjects()) {
                if (!root->activeInHierarchy() || root->IsDestroyRequested()) continue;
                if (T* t = root->template GetComponentInChildren<T>()) return t;
            }
        }
        return nullptr;
    }
    static std::mutex& m_lock() {
        static std::mutex m;
        return m;
    }
    static inline eng::Ref<T> m_inst;
};

/*
 * Gives static access to one scene object's pool. Awake publishes the pool and clears the
 * destroyed flag; spawning and returning both go through that shared state, and OnDestroy closes
 * it. Sounds and power tips are built on the general request, so they inherit its empty results.
 */
#include "gameplay/VFX.h"

#include "data/DataContral.h"
#include "data/PlayerData.h"
#include "engine/core/Engine.h"
#include "engine/core/Serialization.h"
#include "engine/core/Transform.h"
#include "engine/scene/Pool.h"
#include "engine/ui/Text.h"
#include "gameplay/WorldCanvas.h"

ENG_REGISTER_COMPONENT(VFX);

eng::Ref<eng::Pool> VFX::pool;
eng::Ref<eng::Transform> VFX::Tra;
bool VFX::IsDestroy = false;

void VFX::Awake() {
    // A static local runs its initialiser once, so further Awake calls do not register the reset
    // again.
    static const bool resetRegistered = [] {
        eng::Engine::AddStaticReset([] {
            pool = nullptr;
            Tra = nullptr;
            IsDestroy = false;
        });
        return true;
    }();
    (void)resetRegistered;
    pool = GetComponent<eng::Pool>();
    Tra = transform();
    IsDestroy = false;
    // The root is kept, and with it the whole hierarchy this component sits in.
    eng::GameObject::DontDestroyOnLoad(transform()->root()->gameObject());
}

void VFX::OnDestroy() {
    // Only the object that Awake published last may close the front; an earlier one being
    // destroyed leaves it open.
    if (Tra.get() == transform()) IsDestroy = true;
}

eng::Transform* VFX::GetResources(const std::string& Name, eng::Transform* parent) {
    if (IsDestroy) return nullptr;
    eng::Pool* p = pool.get();
    if (!p) return nullptr;
    return p->Spawn(Name, parent);
}

void VFX::RemoveResources(eng::Transform* tra) {
    if (IsDestroy || !tra) return;
    if (eng::Pool* p = pool.get()) p->Despawn(tra);
}

eng::Transform* VFX::GetSound(const std::string& Name) {
    if (IsDestroy) return nullptr;
    const PlayerData* data = DataContral::playerData.get();
    // Until a record is loaded the setting is unknown, and sounds are allowed.
    if (data && !data->HasMusic) return nullptr;
    return GetResources(Name);
}

void VFX::CreatPowerTip(int num, eng::Vec3 pos) {
    if (num == 0 || !WorldCanvas::Inst) return;
    eng::Transform* tip = GetResources("PowerTip", WorldCanvas::Inst->transform());
    if (!tip) return;
    // The height of pos is dropped: every tip starts at 0.1.
    tip->SetPosition({pos.x, 0.1f, pos.z});
    if (eng::Transform* t = tip->Find("Tip/Text"))
        if (auto* text = t->gameObject()->GetComponent<eng::Text>())
            text->SetText(std::to_string(num));
    tip->gameObject()->SetActive(true);
}

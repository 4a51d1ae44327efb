/*
 * Reads and changes the worn index and unlock list of one SkinInfo through a pointer, so the
 * record must outlive the model. The list may be shorter than the full set of skins: UnlockSkin
 * grows it, while GetState answers false past its end.
 */
#include "data/SkinModel.h"

#include "data/SkinInfo.h"
#include "engine/core/Random.h"

void SkinModel::SelectSkin(int32_t index) {
    Info->CurrentSkinIndex = index;
}

void SkinModel::UnlockSkin(int32_t index) {
    if (index < 0) return;
    if (size_t(index) >= Info->SkinStates.size()) Info->SkinStates.resize(size_t(index) + 1, false);
    Info->SkinStates[size_t(index)] = true;
}

int32_t SkinModel::CurrentIndex() const {
    return Info->CurrentSkinIndex;
}

bool SkinModel::GetState(int32_t index) const {
    if (index < 0 || size_t(index) >= Info->SkinStates.size()) return false;
    return Info->SkinStates[size_t(index)];
}

bool SkinModel::IsAllSkinUnlock() const {
    for (bool unlocked : Info->SkinStates)
        if (!unlocked) return false;
    return true;
}

// Looks at held entries only, so an empty list yields no locked skins.
std::vector<int32_t> SkinModel::GetLockSkinList() const {
    std::vector<int32_t> locked;
    for (size_t i = 0; i < Info->SkinStates.size(); ++i)
        if (!Info->SkinStates[i]) locked.push_back(int32_t(i));
    return locked;
}

int32_t SkinModel::GetNoSelectIndex() const {
    std::vector<int32_t> candidates;
    // Eight candidates remain, or nine when none is worn, so the list cannot be empty.
    for (int32_t i = 0; i < SkinInfo::kSkinCount; ++i)
        if (i != Info->CurrentSkinIndex) candidates.push_back(i);
    return candidates[size_t(eng::Random::Range(0, int(candidates.size())))];
}

// SkinInfo: ownership and the worn skin of one skin kind (body colour, hat or glasses).
#pragma once

#include <cstdint>
#include <vector>

#include "data/BaseSaveInfo.h"

class SkinInfo : public SaveInfo<SkinInfo> {
  public:
    static constexpr const char* kRecordName = "SkinInfo";
    // Every kind has this many skins.
    static constexpr int kSkinCount = 9;

    // Unlocked state of each skin of the kind, by skin index.
    std::vector<bool> SkinStates;
    // The skin worn; -1 = none.
    int32_t CurrentSkinIndex = 0;

    // SkinStates becomes empty; CurrentSkinIndex is left as it is.
    void InitDefault() override;
    // Wears `index`, with all kSkinCount skins locked.
    void InitData(int32_t index);
    // Wears `index`, with a copy of `states`.
    void InitData(int32_t index, const std::vector<bool>& states);

    template <class Self, class V>
    static void Fields(Self& s, V& v) {
        v("SkinStates", s.SkinStates);
        v("CurrentSkinIndex", s.CurrentSkinIndex);
    }
};

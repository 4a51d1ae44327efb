// SkinModel: the rules over one SkinInfo record (body colours, hats or glasses). The record
// belongs to PlayerData; the model only reads and writes it.
#pragma once

#include <cstdint>
#include <vector>

class SkinInfo;

class SkinModel {
  public:
    explicit SkinModel(SkinInfo& info) : Info(&info) {}

    void SelectSkin(int32_t index);
    // Marks the skin unlocked. A state list shorter than the index (a record saved without its
    // states) grows with locked entries first; negative indices are ignored.
    void UnlockSkin(int32_t index);
    // The worn skin, -1 for none.
    int32_t CurrentIndex() const;
    // Whether the skin is unlocked; false for an index the state list does not hold.
    bool GetState(int32_t index) const;
    // True when every state is unlocked (also when the list is empty).
    bool IsAllSkinUnlock() const;
    // The locked indices, in increasing order.
    std::vector<int32_t> GetLockSkinList() const;
    // A random index of 0 to 8 other than the worn one, each with equal chance (what other
    // characters wear, so they never match the player).
    int32_t GetNoSelectIndex() const;

    SkinInfo* Info;
};

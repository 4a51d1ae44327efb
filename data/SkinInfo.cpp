/*
 * Sets the starting values of a skin record and instantiates its JSON code, whose templates are
 * defined in SaveCodec.h.
 */
#include "data/SkinInfo.h"

#include "data/SaveCodec.h"

template class SaveInfo<SkinInfo>;

void SkinInfo::InitDefault() {
    SkinStates = {};
}

void SkinInfo::InitData(int32_t index) {
    CurrentSkinIndex = index;
    SkinStates.assign(kSkinCount, false);
}

void SkinInfo::InitData(int32_t index, const std::vector<bool>& states) {
    CurrentSkinIndex = index;
    SkinStates = states;
}

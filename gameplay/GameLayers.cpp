/*
 * Ties the layer name "Crowd" to its number in GameLayers.
 */
#include "gameplay/GameLayers.h"

#include "engine/scene/Layers.h"

ENG_NAME_LAYER(Crowd, GameLayers::Crowd);

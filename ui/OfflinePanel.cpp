#include "ui/OfflinePanel.h"

#include "engine/core/Serialization.h"

ENG_REGISTER_COMPONENT(OfflinePanel);

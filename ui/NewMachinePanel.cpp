#include "ui/NewMachinePanel.h"

#include "engine/core/Serialization.h"

ENG_REGISTER_COMPONENT(NewMachinePanel);

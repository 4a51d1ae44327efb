// NewMachinePanel: presents a new machine rank. Its layout and button are added with the food
// shop panels.
#pragma once

#include "ui/BasePanel.h"

class NewMachinePanel : public BasePanel {};

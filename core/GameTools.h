// GameTools: small platform helpers.
#pragma once

#include <string>

struct GameTools {
    // Shows `text` as a long Android toast, through the engine's Java bridge (which makes and
    // shows it on the activity's UI thread). The desktop bridge records it.
    static void AndroidToast(const std::string& text);
};

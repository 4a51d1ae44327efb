/*
 * Forwards toast text to the Java bridge of the current engine.
 */
#include "core/GameTools.h"

#include "engine/core/Engine.h"
#include "engine/platform/JavaBridge.h"

void GameTools::AndroidToast(const std::string& text) {
    eng::Engine::Current().javaBridge().ShowToast(text);
}

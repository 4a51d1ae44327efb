// What the front ends and the automation console need from the game, in one place. The game
// fills these in (GameHooks.cpp); the engine and the console know nothing else about it.
#pragma once

#include <functional>
#include <string>

#include <nlohmann/json.hpp>

namespace eng {
class Engine;
class Transform;
}  // namespace eng

namespace app {

struct GameHooks {
    // Runs once for every new engine, before its first frame: installs the game's services and
    // loads the first scene.
    std::function<void(eng::Engine&)> boot;
    // Adds the game's fields to the console's state snapshot (scene, panels and timeScale are
    // already there).
    std::function<void(eng::Engine&, nlohmann::json&)> fillState;
    // Open panels by class name, in the order they were opened.
    std::function<std::vector<std::string>()> openPanels;
    // The object of an open panel by class name, or nullptr.
    std::function<eng::Transform*(const std::string&)> findPanel;
    // Delivers a message from the publisher SDK to the game's bridge object. False when the game
    // has no bridge object.
    std::function<bool(const std::string&)> sdkMessage;
    // The simulated SDK grants the pending rewarded video. False when there is none pending.
    std::function<bool()> grantReward;
    // Analytics events sent since the last call, as [{"name", "params"}]; clears them.
    std::function<nlohmann::json()> takeEvents;
    // The platform could not keep what the save store wrote (the browser's storage refused a
    // flush): the player is told as for a store that cannot be written.
    std::function<void(eng::Engine&)> storageLost;
};

GameHooks CreateGameHooks();

}  // namespace app

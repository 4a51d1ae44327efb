// Message: one JSON message from the publisher SDK, {"function", "message", "position",
// "callbackObj"} (exact, case-sensitive keys). Only "function" is acted on.
#pragma once

#include <optional>
#include <string>

struct Message {
    std::string function;  // the message kind ("onReward", "InterstitialShow", ...)
    std::string message;   // free text
    std::string position;  // the ad position concerned
    int callbackObj =
        0;  // 0 banner, 1 interstitial, 2 reward, 3 splash, 4 permission, 5 game centre

    // Reads a message. Null, with `error` set, when the text is not a JSON object or has no
    // string "function". The other keys are optional; one of another type keeps its default.
    static std::optional<Message> Parse(const std::string& text, std::string& error);
};

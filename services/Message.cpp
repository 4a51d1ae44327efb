/*
 * Turns one SDK message text into a Message, or reports why it can't. The parse runs with
 * exceptions off, so broken text comes back as a discarded value and is refused together with
 * arrays and bare numbers.
 */
#include "services/Message.h"

#include <nlohmann/json.hpp>

std::optional<Message> Message::Parse(const std::string& text, std::string& error) {
    nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        error = "not a JSON object";
        return std::nullopt;
    }
    auto fn = j.find("function");
    if (fn == j.end() || !fn->is_string()) {
        error = fn == j.end() ? "no \"function\"" : "\"function\" is not a string";
        return std::nullopt;
    }
    Message m;
    m.function = fn->get<std::string>();
    // Optional keys never fail the message: {"function":"onReward","position":5} is accepted with
    // an empty position.
    if (auto it = j.find("message"); it != j.end() && it->is_string()) m.message = *it;
    if (auto it = j.find("position"); it != j.end() && it->is_string()) m.position = *it;
    if (auto it = j.find("callbackObj"); it != j.end() && it->is_number_integer())
        m.callbackObj = it->get<int>();
    return m;
}

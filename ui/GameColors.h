// GameColors: the colours the game's code draws with, looked up by role in
// content/config/Colors.json (written from the palette by tools/make_ui_content.py), so that a
// change of look is one edit of the palette.
//
//   image->SetColor(GameColor("Setting.SwitchOn"));
//
// A role is a colour "#RRGGBB" / "#RRGGBBAA", or a list of them (GameColorList). A role the file
// lacks, or one whose value is no colour, is an error: it is logged naming the file and the role
// each time it is asked for, and drawn in magenta so that it shows on screen, never as black.
// The file is read through the engine's resources, once per engine.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Math.h"

// The colour of `role`.
eng::Color GameColor(const std::string& role);
// The colours of the list `role` (never empty: one magenta on an error).
std::vector<eng::Color> GameColorList(const std::string& role);

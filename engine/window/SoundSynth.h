// SoundSynth: the game's sounds, synthesised at start instead of read from files.
//
// Names (what Audio::Play is called with):
//   "EatSound1" ... "EatSound6"   six bites: crunches, chomps and munches
//   "Click"    a soft pop (buttons)        "Coin"     a two-tone coin
//   "Key"      a jingling key              "Buy"      a cash-register ring
//   "Upgrade"  a rising arpeggio           "Reward"   a sparkle
//   "Open"     a quick rising whoosh       "Close"    a falling whoosh
//   "Win"      a short fanfare             "Lose"     a falling phrase
//   "Tick"     a countdown tick            "Deny"     a low buzz (not allowed, not enough money)
// Each sound is a few tenths of a second of stereo 16-bit samples, peaking below full scale.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace eng {

// Every name above, in that order.
const std::vector<std::string>& SynthSoundNames();
// The sound `name` at `sampleRate` Hz, interleaved stereo; empty for an unknown name.
std::vector<int16_t> SynthesizeSound(const std::string& name, int sampleRate);

}  // namespace eng

#pragma once
// --pref KEY=TYPE:VALUE: values written through the persistency service before the game starts,
// for tests and for trying later parts of the game (e.g. --pref Stepfff=bool:true).

#include <string>
#include <vector>

#include "platform/prefs/preferences_store.h"

// Writes every preset and saves the store; false with `error` naming the bad preset otherwise
// (then nothing is written). TYPE is int, long, float, bool or string.
bool ApplyPresetValues(const std::vector<std::string>& presets, platform::PreferencesStore& store, std::string& error);

/*
 * Turns KEY=TYPE:VALUE texts into typed writes in two passes. The first checks each text and
 * queues a closure holding its parsed value; the second runs the closures against a persistency
 * service built over the given store, then saves once.
 */
#include "app/preset_values.h"

#include <charconv>
#include <cmath>
#include <functional>
#include <memory>

#include "framework/persistence/persistency_service.h"
#include "framework/persistence/player_prefs_adapter.h"

namespace {
template <class T>
bool Number(const std::string& text, T& out) {
  auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  // The end check refuses trailing text: "12x" parses as 12 but stops at the x. Empty text, a
  // leading space or plus sign, and a number out of T's range already fail through ec.
  return ec == std::errc() && ptr == text.data() + text.size();
}
}  // namespace

bool ApplyPresetValues(const std::vector<std::string>& presets, platform::PreferencesStore& store, std::string& error) {
  if (presets.empty()) return true;
  // Parse everything first, so a bad preset writes nothing.
  std::vector<std::function<void(PersistencyService&)>> writes;
  for (const std::string& p : presets) {
    auto eq = p.find('=');
    // Searched from the '=' on, so a key may hold a colon and a value may hold both signs:
    // "a:b=string:x:y=z" gives key "a:b", type "string" and text "x:y=z".
    auto colon = eq == std::string::npos ? std::string::npos : p.find(':', eq);
    if (eq == 0 || eq == std::string::npos || colon == std::string::npos) {
      error = "--pref takes KEY=TYPE:VALUE, not '" + p + "'";
      return false;
    }
    std::string key = p.substr(0, eq), type = p.substr(eq + 1, colon - eq - 1), text = p.substr(colon + 1);
    auto bad = [&] {
      error = "--pref " + key + ": '" + text + "' is not a " + type;
      return false;
    };
    if (type == "int") {
      int v = 0;
      if (!Number(text, v)) return bad();
      // Captures copies, since key and v are gone by the time the closure runs.
      writes.push_back([=](PersistencyService& s) { s.SetInt(key, v, false); });
    } else if (type == "long") {
      std::int64_t v = 0;
      if (!Number(text, v)) return bad();
      writes.push_back([=](PersistencyService& s) { s.SetLong(key, v, false); });
    } else if (type == "float") {
      float v = 0;
      // from_chars also reads "inf" and "nan", hence the extra test.
      if (!Number(text, v) || !std::isfinite(v)) return bad();
      writes.push_back([=](PersistencyService& s) { s.SetFloat(key, v, false); });
    } else if (type == "bool") {
      if (text != "true" && text != "false") return bad();
      bool v = text == "true";
      writes.push_back([=](PersistencyService& s) { s.SetBool(key, v, false); });
    } else if (type == "string") {
      writes.push_back([=](PersistencyService& s) { s.SetString(key, text, false); });
    } else {
      error = "--pref " + key + ": unknown type '" + type + "' (int, long, float, bool or string)";
      return false;
    }
  }
  // The same service and layout the game reads at start-up, so the values come back typed.
  PersistencyService service({std::make_shared<PlayerPrefsAdapter>(store, false, "")});
  service.Awake();
  // Runs in command-line order, so a key given twice is set twice, the later preset last.
  for (auto& w : writes) w(service);
  service.PersistData();
  return true;
}

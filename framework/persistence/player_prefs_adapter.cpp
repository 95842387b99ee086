/*
 * Translates the five persisted types to and from entries of a preferences store, while
 * remembering in memory which keys exist under which type. A typed setter records the key, writes
 * its entry, fires the listeners and commits last if asked; GetItem goes the other way and uses
 * the recorded type to choose a reader. The per-type lists and the lookup table are the shared
 * state behind both directions. They are filled from the store in the constructor and go back to
 * it only through WriteKeys, so a changed key set needs PersistData to outlast the session.
 */
#include "framework/persistence/player_prefs_adapter.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <system_error>
#include <type_traits>

#include "platform/core/log.h"

namespace {

constexpr std::string_view kLogPrefix = "[PlayerPrefsDB] ";

// The closed set of types a typed text may name: the five persisted types, each rebuilt by a
// fixed conversion below. Stored text never selects anything else.
constexpr std::string_view kLibraryName = "std";
// These names become part of the stored text. If one is renamed, text written under the old name
// no longer rebuilds and GetItem returns it as a plain string.
constexpr std::array<std::pair<PersistencyValueType, std::string_view>, kPersistencyValueTypeCount> kTypeNames{{
    {PersistencyValueType::Int, "int32"},
    {PersistencyValueType::Long, "int64"},
    {PersistencyValueType::Float, "float32"},
    {PersistencyValueType::String, "string"},
    {PersistencyValueType::Bool, "bool"},
}};

std::string_view TypeName(PersistencyValueType type) {
  for (const auto& [known, name] : kTypeNames) {
    if (known == type) return name;
  }
  return {};
}

// Searched by type because KEYSTORAGE_KEYS is in load order, not enum order: Float comes first
// there but has the value 2, so the type cannot serve as an index.
std::string_view KeyListName(PersistencyValueType type) {
  for (const auto& [known, name] : PlayerPrefsAdapter::KEYSTORAGE_KEYS) {
    if (known == type) return name;
  }
  return {};
}

// The parts of `text` between delimiters, empty parts dropped.
std::vector<std::string_view> Split(std::string_view text, std::string_view delimiter) {
  // The parts are views into `text`, so the caller must keep that text alive while using them. For
  // "a||b" the first pass takes [0,1) and moves start to 3, the second takes [3,4) and moves start
  // to 6, which ends the loop.
  std::vector<std::string_view> parts;
  std::size_t start = 0;
  while (start <= text.size()) {
    std::size_t end = text.find(delimiter, start);
    if (end == std::string_view::npos) end = text.size();
    if (end > start) parts.push_back(text.substr(start, end - start));
    start = end + delimiter.size();
  }
  return parts;
}

std::string Join(const std::vector<std::string>& parts, std::string_view delimiter) {
  std::string joined;
  for (std::size_t i = 0; i < parts.size(); ++i) {
    if (i > 0) joined += delimiter;
    joined += parts[i];
  }
  return joined;
}

// Invariant number text, consumed whole; nothing on any leftover or out-of-range text.
template <typename T>
std::optional<T> ParseNumber(std::string_view text) {
  T value{};
  const char* end = text.data() + text.size();
  // from_chars ignores the locale and accepts no leading space or plus sign. It stops at the first
  // character it cannot use, so "12x" yields 12 with `stop` at the x and is refused by the check
  // below.
  auto [stop, error] = std::from_chars(text.data(), end, value);
  if (error != std::errc() || stop != end || text.empty()) return std::nullopt;
  return value;
}

std::optional<bool> ParseBool(std::string_view text) {
  auto equalsIgnoringCase = [&](std::string_view word) {
    // The four-iterator form of std::equal also compares lengths, so "Tru" does not match "True".
    // The casts are needed because std::tolower is undefined for negative char values.
    return std::equal(text.begin(), text.end(), word.begin(), word.end(), [](char a, char b) {
      return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
    });
  };
  if (equalsIgnoringCase("True")) return true;
  if (equalsIgnoringCase("False")) return false;
  return std::nullopt;
}

// The shortest text that reads back as exactly the same float.
std::string FloatText(float value) {
  // The shortest float texts stay far below 32 characters; "-1.1754944e-38", for instance, takes
  // 14.
  char buffer[32];
  auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
  return error == std::errc() ? std::string(buffer, end) : std::string();
}

// Turns the value part of typed text into the variant alternative that `type` names, or nothing
// when the text does not parse as that type.
std::optional<PersistencyValue> ParseAs(PersistencyValueType type, std::string_view text) {
  switch (type) {
    case PersistencyValueType::Int:
      if (auto v = ParseNumber<int>(text)) return PersistencyValue(std::in_place_type<int>, *v);
      return std::nullopt;
    case PersistencyValueType::Long:
      if (auto v = ParseNumber<std::int64_t>(text)) return PersistencyValue(std::in_place_type<std::int64_t>, *v);
      return std::nullopt;
    case PersistencyValueType::Float:
      if (auto v = ParseNumber<float>(text)) return PersistencyValue(std::in_place_type<float>, *v);
      return std::nullopt;
    case PersistencyValueType::String:
      // Any text is a valid string, so this case cannot fail. The in-place form is required
      // because a string_view does not convert to std::string implicitly.
      return PersistencyValue(std::in_place_type<std::string>, text);
    case PersistencyValueType::Bool:
      if (auto v = ParseBool(text)) return PersistencyValue(std::in_place_type<bool>, *v);
      return std::nullopt;
  }
  return std::nullopt;
}

// Returns the held value only if it is exactly a T. There is no numeric conversion: an int 5
// requested as a long gives the fallback.
template <typename T>
T DefaultAs(const std::optional<PersistencyValue>& value, T fallback) {
  if (value) {
    if (const T* typed = std::get_if<T>(&*value)) return *typed;
  }
  return fallback;
}

// Returns an empty result after logging, so that each failure in DeserializeObject can log and
// return in one statement.
std::optional<PersistencyValue> RebuildFailed(const std::string& message) {
  platform::LogError(std::string(kLogPrefix) + "Something went wrong rebuilding our object! Error: '" + message +
                     "', Stack trace: PlayerPrefsAdapter::DeserializeObject");
  return std::nullopt;
}

}  // namespace

PlayerPrefsAdapter::PlayerPrefsAdapter(platform::PreferencesStore& prefsStore, bool onlyUseStrings, std::string prefix)
    : store(prefsStore), _onlyUseStrings(onlyUseStrings), _prefix(std::move(prefix)) {
  // ReadKeys builds entry names from _prefix and looks them up in the store, so it has to run
  // after both members are set.
  ReadKeys();
}

// ---- reads

bool PlayerPrefsAdapter::HasKey(const std::string& key) const { return store.HasKey(EntryName(key)); }

std::optional<std::string> PlayerPrefsAdapter::ReadString(const std::string& key) const {
  return store.TryGetString(EntryName(key));
}

std::optional<int> PlayerPrefsAdapter::ReadInt(const std::string& key) const {
  // In strings-only mode the number was written as text, so it is read through ReadString and
  // parsed; text such as "abc" gives nothing rather than 0.
  if (_onlyUseStrings) {
    std::optional<std::string> text = ReadString(key);
    return text ? ParseNumber<int>(*text) : std::nullopt;
  }
  return store.TryGetInt(EntryName(key));
}

std::optional<float> PlayerPrefsAdapter::ReadFloat(const std::string& key) const {
  if (_onlyUseStrings) {
    std::optional<std::string> text = ReadString(key);
    return text ? ParseNumber<float>(*text) : std::nullopt;
  }
  return store.TryGetFloat(EntryName(key));
}

std::optional<bool> PlayerPrefsAdapter::ReadBool(const std::string& key) const {
  if (_onlyUseStrings) {
    std::optional<std::string> text = ReadString(key);
    return text ? ParseBool(*text) : std::nullopt;
  }
  // This point is reached only outside strings-only mode, so ReadInt takes its native path. A
  // missing int entry stays distinct from false, and of the stored ints only 1 reads as true.
  std::optional<int> stored = ReadInt(key);
  if (!stored) return std::nullopt;
  return *stored == 1;
}

int PlayerPrefsAdapter::GetInt(const std::string& key, int def) const { return ReadInt(key).value_or(def); }

float PlayerPrefsAdapter::GetFloat(const std::string& key, float def) const { return ReadFloat(key).value_or(def); }

bool PlayerPrefsAdapter::GetBool(const std::string& key, bool def) const { return ReadBool(key).value_or(def); }

std::string PlayerPrefsAdapter::GetString(const std::string& key, const std::string& def) const {
  return ReadString(key).value_or(def);
}

std::int64_t PlayerPrefsAdapter::GetLong(const std::string& key, std::int64_t def) const {
  // Longs have no native entry, so the read goes through GetItem, which turns "-42#T#int64#T#std"
  // into the long -42. If the key holds another type, DefaultAs returns `def`.
  return DefaultAs<std::int64_t>(GetItem(key, PersistencyValue(std::in_place_type<std::int64_t>, def)), def);
}

std::optional<PersistencyValue> PlayerPrefsAdapter::GetItem(const std::string& key,
                                                            const std::optional<PersistencyValue>& defaultValue) const {
  // An entry that does not hold its listed type (damaged, or written by other code) reads as the
  // default, so that it is not loaded as a made-up 0, false or "".
  auto orDefault = [&](const auto& value) -> std::optional<PersistencyValue> {
    return value ? std::optional<PersistencyValue>(PersistencyValue(*value)) : defaultValue;
  };
  if (!HasKey(key)) return defaultValue;
  // The type may be empty for a key in no list. An empty optional equals none of the types
  // compared below, so such a key falls through to the string path.
  const std::optional<PersistencyValueType> type = GetTypeForKey(key);
  if (type == PersistencyValueType::Int) return orDefault(ReadInt(key));
  if (type == PersistencyValueType::Float) return orDefault(ReadFloat(key));
  if (type == PersistencyValueType::Bool) return orDefault(ReadBool(key));

  // Strings, longs (stored as typed text) and keys of no known list.
  std::optional<std::string> text = ReadString(key);
  if (!text) return defaultValue;
  // Stored text equal to the default's own text is returned as it stands, without an attempt to
  // rebuild it.
  const std::string defaultText = defaultValue ? ConvertObjectToString(*defaultValue) : std::string();
  // Text that does not rebuild as typed text is a string that happens to hold the delimiter (a
  // record with "#T#" in a name): it is read as the plain string it is, never dropped.
  if (text->find(TYPE_DELIMETER) != std::string::npos && *text != defaultText) {
    if (std::optional<PersistencyValue> typed = DeserializeObject(*text)) return typed;
  }
  return PersistencyValue(std::move(*text));
}

std::vector<std::string> PlayerPrefsAdapter::GetKeys() const {
  std::vector<std::string> all;
  // Keys come out grouped by type in enum order, and within a type in the order they were added. A
  // key written under two types is returned twice.
  for (const std::vector<std::string>& list : keys) all.insert(all.end(), list.begin(), list.end());
  return all;
}

std::optional<PersistencyValueType> PlayerPrefsAdapter::GetTypeForKey(const std::string& keyText) const {
  // The table holds the type of the latest write in this session, so it takes precedence over the
  // lists, where a key may appear under more than one type.
  auto found = _typeLookupTable.find(keyText);
  if (found != _typeLookupTable.end()) return found->second;
  for (std::size_t i = 0; i < keys.size(); ++i) {
    if (std::find(keys[i].begin(), keys[i].end(), keyText) != keys[i].end()) {
      // The lists are stored in enum order, so the index of the list is the type.
      return static_cast<PersistencyValueType>(i);
    }
  }
  return std::nullopt;
}

// ---- writes

void PlayerPrefsAdapter::SetInt(const std::string& key, int valueToSet, bool flush) {
  // AddKey changes memory only; the stored key list still lacks a new key until WriteKeys runs.
  AddKey(PersistencyValueType::Int, key);
  if (_onlyUseStrings) {
    store.SetString(EntryName(key), std::to_string(valueToSet));
  } else {
    store.SetInt(EntryName(key), valueToSet);
  }
  FinishWrite(key, PersistencyValue(valueToSet), flush);
}

void PlayerPrefsAdapter::SetFloat(const std::string& key, float valueToSet, bool flush) {
  AddKey(PersistencyValueType::Float, key);
  if (_onlyUseStrings) {
    store.SetString(EntryName(key), FloatText(valueToSet));
  } else {
    store.SetFloat(EntryName(key), valueToSet);
  }
  FinishWrite(key, PersistencyValue(valueToSet), flush);
}

void PlayerPrefsAdapter::SetBool(const std::string& key, bool valueToSet, bool flush) {
  AddKey(PersistencyValueType::Bool, key);
  if (_onlyUseStrings) {
    // These are the words ParseBool accepts, so a bool written here reads back in strings-only
    // mode.
    store.SetString(EntryName(key), valueToSet ? "True" : "False");
  } else {
    store.SetInt(EntryName(key), valueToSet ? 1 : 0);
  }
  FinishWrite(key, PersistencyValue(valueToSet), flush);
}

void PlayerPrefsAdapter::SetString(const std::string& key, const std::string& valueToSet, bool flush) {
  AddKey(PersistencyValueType::String, key);
  store.SetString(EntryName(key), valueToSet);
  FinishWrite(key, PersistencyValue(valueToSet), flush);
}

void PlayerPrefsAdapter::SetLong(const std::string& key, std::int64_t valueToSet, bool flush) {
  // Because the long passes through SetString, its key is recorded as String and listeners receive
  // the typed text, such as "7#T#int64#T#std", not a long.
  SetString(key, SerializeObject(PersistencyValue(std::in_place_type<std::int64_t>, valueToSet)), flush);
}

void PlayerPrefsAdapter::SetItem(const std::string& key, const PersistencyValue& value) {
  // The visitor is instantiated once per alternative and `if constexpr` keeps just the matching
  // setter. Each is called without a flush, so the caller has to commit through PersistData.
  std::visit(
      [&](const auto& typed) {
        using T = std::decay_t<decltype(typed)>;
        if constexpr (std::is_same_v<T, int>) SetInt(key, typed, false);
        if constexpr (std::is_same_v<T, std::int64_t>) SetLong(key, typed, false);
        if constexpr (std::is_same_v<T, float>) SetFloat(key, typed, false);
        if constexpr (std::is_same_v<T, std::string>) SetString(key, typed, false);
        if constexpr (std::is_same_v<T, bool>) SetBool(key, typed, false);
      },
      value);
}

void PlayerPrefsAdapter::FinishWrite(const std::string& key, const PersistencyValue& value, bool flush) {
  // Listeners run after the entry is written, so one that reads the key back sees the new value.
  // The commit comes last and therefore includes whatever the listeners wrote.
  _broadcaster.FireListeners(key, value);
  if (flush) PersistData();
}

void PlayerPrefsAdapter::AddKey(PersistencyValueType dataType, const std::string& key) {
  std::vector<std::string>& list = KeysOf(dataType);
  // The search keeps a key from being listed twice under one type when it is written again. The
  // table entry, in contrast, is overwritten, so it follows the latest type.
  if (std::find(list.begin(), list.end(), key) == list.end()) list.push_back(key);
  _typeLookupTable[key] = dataType;
}

void PlayerPrefsAdapter::Remove(const std::string& key) {
  for (std::vector<std::string>& list : keys) std::erase(list, key);
  store.DeleteKey(EntryName(key));
}

void PlayerPrefsAdapter::DeleteAll() {
  for (std::vector<std::string>& list : keys) list.clear();
  _typeLookupTable.clear();
  // The key-list entries live in the same store and go with the values, so no WriteKeys is needed
  // here.
  store.DeleteAll();
}

void PlayerPrefsAdapter::PersistData() {
  // The lists must be written before Save, or the commit would hold the new values with an
  // outdated set of keys.
  WriteKeys();
  store.Save();
}

// ---- key lists

void PlayerPrefsAdapter::WriteKeys() {
  // All list entries are deleted first because the loop below skips empty lists. Without this,
  // removing the last bool key would leave the old bool list in the store.
  for (const auto& [type, name] : KEYSTORAGE_KEYS) store.DeleteKey(EntryName(name));
  for (std::size_t i = 0; i < keys.size(); ++i) {
    if (keys[i].empty()) continue;
    store.SetString(EntryName(KeyListName(static_cast<PersistencyValueType>(i))), Join(keys[i], DELIMETER));
  }
}

void PlayerPrefsAdapter::ReadKeys() {
  for (const auto& [type, name] : KEYSTORAGE_KEYS) {
    const std::string listEntry = EntryName(name);
    if (!store.HasKey(listEntry)) continue;
    // Kept in a named local because the parts from Split point into it throughout the loop.
    const std::string joined = store.GetString(listEntry);
    std::vector<std::string>& list = KeysOf(type);
    for (std::string_view part : Split(joined, DELIMETER)) {
      std::string keyText(part);
      // A key whose value entry is gone (deleted behind the adapter's back, or never committed)
      // is dropped here, and so from the lists at the next WriteKeys.
      if (!store.HasKey(EntryName(keyText))) continue;
      // Loading adds to the lists without clearing them, so this check lets ReadKeys run again
      // without duplicating keys.
      if (std::find(list.begin(), list.end(), keyText) == list.end()) list.push_back(keyText);
      // try_emplace leaves a known type alone. A key found in both the float and int lists becomes
      // Float, since the float list is read first.
      _typeLookupTable.try_emplace(keyText, type);
    }
  }
}

// ---- typed text

std::string PlayerPrefsAdapter::ConvertObjectToString(const PersistencyValue& obj) {
  return std::visit(
      [](const auto& typed) -> std::string {
        using T = std::decay_t<decltype(typed)>;
        // The branches must be `if constexpr`, as std::to_string does not compile for a string.
        // Only int and long reach the last branch.
        if constexpr (std::is_same_v<T, std::string>) {
          return typed;
        } else if constexpr (std::is_same_v<T, bool>) {
          return typed ? "True" : "False";
        } else if constexpr (std::is_same_v<T, float>) {
          return FloatText(typed);
        } else {
          return std::to_string(typed);
        }
      },
      obj);
}

std::string PlayerPrefsAdapter::GetTypeAndAssemblyString(PersistencyValueType type) {
  return std::string(TYPE_DELIMETER) + std::string(TypeName(type)) + std::string(TYPE_DELIMETER) +
         std::string(kLibraryName);
}

std::string PlayerPrefsAdapter::SerializeObject(const PersistencyValue& obj) {
  // The type suffix follows the value: a long 7 becomes "7" plus "#T#int64#T#std".
  return ConvertObjectToString(obj) + GetTypeAndAssemblyString(TypeOf(obj));
}

std::optional<PersistencyValue> PlayerPrefsAdapter::DeserializeObject(std::string_view text) {
  const std::vector<std::string_view> parts = Split(text, TYPE_DELIMETER);
  // A plain string that contains the delimiter usually fails here: "a#T#b" splits into two parts,
  // and GetItem then returns it whole.
  if (parts.size() != 3) {
    return RebuildFailed("expected a value, a type name and a library name but found " + std::to_string(parts.size()) +
                         " parts");
  }
  const std::string qualifiedName = std::string(parts[1]) + ", " + std::string(parts[2]);
  for (const auto& [type, name] : kTypeNames) {
    // Both the type name and the library name must match. If no row does, the loop ends and the
    // type is reported as unknown.
    if (parts[1] != name || parts[2] != kLibraryName) continue;
    // A known type can still fail on its value: "99999999999#T#int32#T#std" is out of range for an
    // int.
    if (std::optional<PersistencyValue> value = ParseAs(type, parts[0])) return value;
    return RebuildFailed(std::string(parts[0]) + " is not a value of type " + qualifiedName);
  }
  return RebuildFailed("the type " + qualifiedName + " is not one this store writes");
}

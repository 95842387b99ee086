/*
 * Exercises PersistencyService as a typed cache in front of preferences stores reached through
 * adapters. A setter updates the map of its type and puts an entry in the store's memory; a flush
 * or PersistData also rewrites the key lists, one store entry per stored type, and saves the
 * store. Starting the service reads those lists and loads just the keys they name.
 * PersistencyHarness.Restart discards unsaved changes and builds a new stack, which is how the
 * tests tell cached, written and committed values apart.
 */
#include "framework/persistence/persistency_service.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "framework/persistence/player_prefs_adapter.h"
#include "framework/services/i_listenable.h"
#include "persistency_harness.h"
#include "platform/core/log.h"

namespace {

using testing_support::PersistencyHarness;

constexpr int kAbsentInt = -12345;  // a default no test value uses: reads back only when no int entry exists

// A value of every persisted type, including the extremes a long must keep.
struct TypedValue {
  const char* key;
  PersistencyValue value;
};

// The values are built with their exact types because the alternative held by the variant decides
// which setter and getter the helpers call. The keys are distinct, so all entries can live in one
// service, and the empty string must survive as a real entry.
const std::vector<TypedValue>& EveryType() {
  static const std::vector<TypedValue> values{
      {"int", PersistencyValue(-7)},
      {"long", PersistencyValue(std::int64_t{-9'000'000'000})},
      {"longMin", PersistencyValue(std::numeric_limits<std::int64_t>::min())},
      {"longMax", PersistencyValue(std::numeric_limits<std::int64_t>::max())},
      {"float", PersistencyValue(2.5f)},
      {"string", PersistencyValue(std::string("{\"gold\": 12.5, \"name\": \"a|b\"}"))},
      {"emptyString", PersistencyValue(std::string())},
      {"true", PersistencyValue(true)},
      {"false", PersistencyValue(false)},
  };
  return values;
}

void WriteTyped(PersistencyService& service, const TypedValue& entry, bool flush) {
  std::visit(
      [&](const auto& v) {
        using T = std::decay_t<decltype(v)>;
        // The branches must be constexpr: the lambda is compiled once per value type, and an
        // ordinary if would also have to compile calls such as SetInt with a string. One branch
        // matches for a given type.
        if constexpr (std::is_same_v<T, int>) service.SetInt(entry.key, v, flush);
        if constexpr (std::is_same_v<T, std::int64_t>) service.SetLong(entry.key, v, flush);
        if constexpr (std::is_same_v<T, float>) service.SetFloat(entry.key, v, flush);
        if constexpr (std::is_same_v<T, std::string>) service.SetString(entry.key, v, flush);
        if constexpr (std::is_same_v<T, bool>) service.SetBool(entry.key, v, flush);
      },
      entry.value);
}

// Reads the entry back through the typed getter of its own type, with a default it cannot equal.
PersistencyValue ReadTyped(const PersistencyService& service, const TypedValue& entry) {
  return std::visit(
      [&](const auto& v) -> PersistencyValue {
        using T = std::decay_t<decltype(v)>;
        if constexpr (std::is_same_v<T, int>) return service.GetInt(entry.key, v + 1);
        // Flipping the lowest bit gives a different default without overflow, where adding one to
        // the largest long would overflow: the maximum becomes maximum minus 1, the minimum
        // becomes minimum plus 1.
        if constexpr (std::is_same_v<T, std::int64_t>) return service.GetLong(entry.key, v ^ 1);
        if constexpr (std::is_same_v<T, float>) return service.GetFloat(entry.key, v + 1.0f);
        if constexpr (std::is_same_v<T, std::string>) return service.GetString(entry.key, v + "?");
        if constexpr (std::is_same_v<T, bool>) return service.GetBool(entry.key, !v);
      },
      entry.value);
}

TEST(PersistencyService, TypedGettersOnlyLookInTheirOwnType) {
  PersistencyHarness h;
  h.Service().SetInt("a", 5, false);

  EXPECT_EQ(h.Service().GetString("a", "x"), "x");
  EXPECT_EQ(h.Service().GetInt("a", 0), 5);
  // Although a bool is stored as an int entry, an int is not readable as a bool, so the default
  // comes back.
  EXPECT_FALSE(h.Service().GetBool("a", false));
  EXPECT_TRUE(h.Service().HasKey("a"));

  h.Service().SetString("a", "text", false);
  EXPECT_EQ(h.Service().GetInt("a", 0), 5);
  EXPECT_EQ(h.Service().GetString("a", "x"), "text");
  // The key is held by two typed maps and is therefore listed twice.
  EXPECT_EQ(h.Service().GetKeys(), (std::vector<std::string>{"a", "a"}));
}

TEST(PersistencyService, EveryTypeSurvivesARestartAfterPersistData) {
  PersistencyHarness h;
  for (const TypedValue& entry : EveryType()) WriteTyped(h.Service(), entry, false);
  h.Service().PersistData();

  h.Restart();

  for (const TypedValue& entry : EveryType()) {
    EXPECT_EQ(ReadTyped(h.Service(), entry), entry.value) << entry.key;
    // GetItem is not told a type, so this shows that loading restores it: a long kept as text must
    // not return as a string, nor a bool kept as 0 or 1 as an int.
    EXPECT_EQ(h.Service().GetItem(entry.key, std::nullopt), entry.value) << entry.key << " keeps its type";
  }
}

TEST(PersistencyService, EachFlushedWriteSurvivesARestartOnItsOwn) {
  for (const TypedValue& entry : EveryType()) {
    // A new harness per value means no other flush can commit the entry on its behalf.
    PersistencyHarness h;
    WriteTyped(h.Service(), entry, true);
    h.Restart();
    EXPECT_EQ(ReadTyped(h.Service(), entry), entry.value) << entry.key;
  }
}

TEST(PersistencyService, BoolIsStoredAsAnIntEntryAndListedWhenFlushed) {
  PersistencyHarness h;
  h.Service().SetBool("b", true, true);
  h.Service().SetBool("off", false, true);

  EXPECT_EQ(h.Store().GetInt("b", kAbsentInt), 1);
  EXPECT_EQ(h.Store().GetInt("off", kAbsentInt), 0);
  EXPECT_EQ(h.Store().GetString("database_bool_Keys"), "b||off");

  h.Restart();
  EXPECT_TRUE(h.Service().GetBool("b", false));
  // The default is the opposite of the stored value, so false can only come from the stored 0 and
  // not from a missing key.
  EXPECT_FALSE(h.Service().GetBool("off", true));
}

TEST(PersistencyService, NegativeLongIsStoredAsTypedTextUnderTheStringKeys) {
  PersistencyHarness h;
  h.Service().SetLong("quit_time", -42, true);

  const std::string stored = h.Store().GetString("quit_time");
  // The store entry is text made of the number and a type tag, joined by #T#. The tag is what lets
  // the next start tell this long from an ordinary string in the same key list.
  EXPECT_EQ(stored, "-42#T#int64#T#std");
  // Finding the text at position 0 amounts to a check that the entry starts with it.
  EXPECT_EQ(stored.rfind("-42#T#", 0), 0u);
  EXPECT_EQ(h.Store().GetString("database_string_Keys"), "quit_time");
  EXPECT_FALSE(h.Store().HasKey("database_long_Keys"));

  h.Restart();
  EXPECT_EQ(h.Service().GetLong("quit_time", 0), -42);
  EXPECT_EQ(h.Service().GetString("quit_time", "none"), "none") << "a long is not readable as a string";
}

TEST(PersistencyService, KeyListsHoldEachTypesKeysInWriteOrderJoinedWithDoubleBars) {
  PersistencyHarness h;
  PersistencyService& s = h.Service();
  s.SetInt("a", 1, false);
  s.SetFloat("f", 1.0f, false);
  s.SetInt("b", 2, false);
  s.SetString("s", "x", false);
  s.SetLong("l", 3, false);
  s.SetBool("t", true, false);
  s.SetInt("a", 4, false);  // rewriting a key does not list it twice
  s.PersistData();

  EXPECT_EQ(h.Store().GetString("database_int_Keys"), "a||b");
  EXPECT_EQ(h.Store().GetString("database_float_Keys"), "f");
  // Longs share the list of the strings, so l appears here and no list for longs exists.
  EXPECT_EQ(h.Store().GetString("database_string_Keys"), "s||l");
  EXPECT_EQ(h.Store().GetString("database_bool_Keys"), "t");
  EXPECT_FALSE(h.Store().HasKey("database_long_Keys"));

  s.Remove("a");
  s.Remove("f");
  s.PersistData();
  EXPECT_EQ(h.Store().GetString("database_int_Keys"), "b");
  EXPECT_FALSE(h.Store().HasKey("database_float_Keys")) << "an empty list has no entry";

  h.Restart();
  // The removed keys stay gone. The order is not that of the writes: l now precedes s, although
  // the list held s first.
  EXPECT_EQ(h.Service().GetKeys(), (std::vector<std::string>{"b", "l", "s", "t"}));
}

TEST(PersistencyService, ValuesWrittenWithoutFlushAreGoneAfterAnUnsavedRestart) {
  PersistencyHarness h;
  h.Service().SetInt("kept", 1, true);
  h.Service().SetInt("lost", 2, false);
  h.Service().SetString("lostToo", "x", false);
  // Skipping the flush does not delay the entry itself; what is missing is the save and the
  // updated key list, so the restart loses it.
  EXPECT_EQ(h.Store().GetInt("lost", kAbsentInt), 2) << "the entry is in the store's memory";

  h.Restart();

  EXPECT_EQ(h.Service().GetInt("kept", 0), 1);
  EXPECT_FALSE(h.Service().HasKey("lost"));
  EXPECT_FALSE(h.Service().HasKey("lostToo"));
}

TEST(PersistencyService, ValueCommittedByTheStoreButMissingFromTheKeyListsIsNotLoaded) {
  PersistencyHarness h;
  h.Service().SetInt("listed", 1, true);
  h.Service().SetInt("unlisted", 2, false);
  h.Store().Save();  // another user of the store commits it; the key lists were not rewritten

  h.Restart();

  // The entry outlives the restart in the store, but without a place in a key list the service
  // does not know about it.
  EXPECT_TRUE(h.Store().HasKey("unlisted"));
  EXPECT_FALSE(h.Service().HasKey("unlisted"));
  EXPECT_EQ(h.Service().GetInt("listed", 0), 1);
}

TEST(PersistencyService, AFlushCommitsEarlierUnflushedWritesToo) {
  PersistencyHarness h;
  h.Service().SetInt("early", 1, false);
  // A flush covers the whole service, not just the key being written: the lists of the other types
  // are rewritten too, so the earlier int is found after the restart.
  h.Service().SetBool("flag", true, true);

  h.Restart();

  EXPECT_EQ(h.Service().GetInt("early", 0), 1);
  EXPECT_TRUE(h.Service().GetBool("flag", false));
}

TEST(PersistencyService, KeyWhoseEntryVanishedIsDroppedFromTheKeyListsAtTheNextStart) {
  PersistencyHarness h;
  h.Service().SetInt("a", 1, false);
  h.Service().SetInt("b", 2, true);
  // The entry is deleted behind the service's back while the saved list still reads a||b. The next
  // start must skip a instead of loading it with some default value.
  h.Store().DeleteKey("a");
  h.Store().Save();

  h.Restart();

  EXPECT_FALSE(h.Service().HasKey("a"));
  EXPECT_EQ(h.Service().GetInt("b", 0), 2);
  EXPECT_EQ(h.Store().GetString("database_int_Keys"), "b") << "the start rewrites the lists";
}

TEST(PersistencyService, FloatReadsBackAtSevenSignificantDigits) {
  PersistencyHarness h;
  h.Service().SetFloat("pi", 3.14159265f, true);
  h.Service().SetFloat("big", 123456789.0f, true);
  h.Service().SetFloat("small", 0.000123456789f, true);

  // The rounding already shows before a restart, so a value does not change between being set and
  // being loaded. For instance, 123456789 has nine digits and becomes 123456800.
  EXPECT_EQ(h.Service().GetFloat("pi", 0), 3.141593f);
  EXPECT_EQ(h.Service().GetFloat("big", 0), 123456800.0f);
  EXPECT_EQ(h.Service().GetFloat("small", 0), 0.0001234568f);
  h.Restart();
  EXPECT_EQ(h.Service().GetFloat("pi", 0), 3.141593f);
}

TEST(PersistencyService, DeleteAllEmptiesTheCacheAndTheWholeStore) {
  PersistencyHarness h;
  // This key is written past the service and appears in none of its lists, yet DeleteAll removes
  // it as well: the call clears entries of other users of the same store.
  h.Store().SetString("newValhack", "written directly");
  h.Service().SetInt("a", 1, true);
  h.Service().SetString("s", "x", true);

  h.Service().DeleteAll();

  EXPECT_FALSE(h.Service().HasKey("a"));
  EXPECT_FALSE(h.Service().HasKey("s"));
  EXPECT_TRUE(h.Service().GetKeys().empty());
  EXPECT_FALSE(h.Store().HasKey("newValhack"));
  EXPECT_FALSE(h.Store().HasKey("database_int_Keys"));

  // Persisting after the wipe must write an empty state and not bring back old keys from the
  // cache.
  h.Service().PersistData();
  h.Restart();
  EXPECT_TRUE(h.Service().GetKeys().empty());
}

TEST(PersistencyService, RemoveTakesTheKeyFromOneTypeAndDeletesItsEntry) {
  PersistencyHarness h;
  h.Service().SetInt("k", 1, true);
  // Both types use one store entry named k, so this write replaces the int there while the cache
  // keeps both values.
  h.Service().SetString("k", "x", true);

  // The int map is searched before the string map, so the int goes. The shared entry is deleted
  // with it, which leaves the string in the cache alone.
  h.Service().Remove("k");

  EXPECT_EQ(h.Service().GetInt("k", 0), 0);
  EXPECT_EQ(h.Service().GetString("k", ""), "x") << "only the first typed map loses the key";
  EXPECT_TRUE(h.Service().HasKey("k"));
  EXPECT_FALSE(h.Store().HasKey("k"));
}

TEST(PersistencyService, WritesFireOnlyTheWrittenKeysListeners) {
  PersistencyHarness h;
  std::vector<std::string> seen;
  auto recorder = [&](const std::string& key, const PersistencyValue& value) {
    seen.push_back(key + "=" + PlayerPrefsAdapter::ConvertObjectToString(value));
  };
  // The listener is bound to one key, so the write to gems below does not reach it.
  AddListener(h.Service(), "gold", recorder);

  h.Service().SetFloat("gold", 1.5f, false);
  h.Service().SetInt("gems", 3, false);
  // An untyped write notifies like the typed setters, whereas Remove and DeleteAll send nothing;
  // that is why two records are expected.
  h.Service().SetItem("gold", PersistencyValue(std::int64_t{20}));
  h.Service().Remove("gold");
  h.Service().DeleteAll();

  EXPECT_EQ(seen, (std::vector<std::string>{"gold=1.5", "gold=20"}));
}

TEST(PersistencyService, LoadingAtStartFiresTheListenersOfEachLoadedKey) {
  auto store = testing_support::MakePreferencesStore();
  {
    // The stack is built by hand because the harness starts its service in the constructor, which
    // would load the values before a listener could be added.
    auto adapter = std::make_shared<PlayerPrefsAdapter>(*store, false, "");
    PersistencyService first({adapter});
    // Awake performs the load that the registry otherwise triggers.
    first.Awake();
    first.SetInt("level", 4, true);
  }
  store->SimulateRestart();

  auto adapter = std::make_shared<PlayerPrefsAdapter>(*store, false, "");
  PersistencyService service({adapter});
  std::vector<std::string> seen;
  // The listener must be in place before Awake, since loading is what fires it. The std::get call
  // throws if the value returns as anything but an int.
  AddListener(service, "level", [&](const std::string& key, const PersistencyValue& value) {
    seen.push_back(key + "=" + std::to_string(std::get<int>(value)));
  });
  service.Awake();

  EXPECT_EQ(seen, (std::vector<std::string>{"level=4"}));
}

TEST(PersistencyService, UntypedWriteLandsInTheMapOfItsType) {
  PersistencyHarness h;
  // The number is far beyond 32 bits, so it has to stay a long; asking for an int under the same
  // key gives the default.
  h.Service().SetItem("t", PersistencyValue(std::int64_t{637'000'000'000'000'000}));

  EXPECT_EQ(h.Service().GetLong("t", 0), 637'000'000'000'000'000);
  EXPECT_EQ(h.Service().GetInt("t", -1), -1);
  EXPECT_EQ(h.Service().GetItem("t", std::nullopt), PersistencyValue(std::int64_t{637'000'000'000'000'000}));
  EXPECT_EQ(h.Service().GetItem("missing", PersistencyValue(9)), PersistencyValue(9));
}

TEST(PersistencyService, AddedBackEndReceivesTheCacheAndContributesItsOwnValues) {
  PersistencyHarness h;
  h.Service().SetInt("fromCache", 1, false);

  auto otherStorePtr = testing_support::MakePreferencesStore();
  platform::PreferencesStore& otherStore = *otherStorePtr;
  {
    PlayerPrefsAdapter seed(otherStore, false, "");
    // The flush writes the key list along with the value; without that list the service would not
    // find the entry when this store is added.
    seed.SetString("fromOther", "hello", true);
  }
  auto other = std::make_shared<PlayerPrefsAdapter>(otherStore, false, "");
  h.Service().AddDatabase(other);

  EXPECT_EQ(h.Service().GetString("fromOther", ""), "hello");
  EXPECT_EQ(h.Store().GetString("fromOther"), "hello") << "a loaded value is written back to every back end";
  // Dropping unsaved changes here proves that AddDatabase itself saved the cached value, which had
  // been set without a flush.
  otherStore.SimulateRestart();
  EXPECT_EQ(otherStore.GetInt("fromCache", kAbsentInt), 1) << "adding a back end commits the cache to it";

  h.Service().AddDatabase(other);  // already present: nothing happens
  // A single removal is enough because the repeated add did not register the adapter twice. Later
  // flushed writes then no longer reach its store.
  h.Service().RemoveDatabase(other);
  h.Service().SetInt("afterRemoval", 5, true);
  EXPECT_FALSE(otherStore.HasKey("afterRemoval"));
}

}  // namespace

/*
 * Checks how typed values survive a trip through a preferences store. Most tests plant raw entries
 * and key lists in the harness's store, or write through its service, then call Restart so that
 * later reads start from what was committed. Others put a PlayerPrefsAdapter straight on a fresh
 * store, or use only its static text conversion. The common rule is that bad stored data yields
 * the caller's default or the plain text, not an exception.
 */
#include "framework/persistence/player_prefs_adapter.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "persistency_harness.h"
#include "platform/core/log.h"

namespace {

using testing_support::PersistencyHarness;

// Puts one stored value and its key list in the store and commits it, as a damaged or foreign
// save would leave them.
void StoreRaw(platform::PreferencesStore& store, const std::string& list, const std::string& key,
              const std::string& text) {
  // The key list is overwritten, not extended, so a second call with the same list would leave
  // only the newer key listed.
  store.SetString(key, text);
  store.SetString(list, key);
  store.Save();
}

struct BadTypedText {
  const char* text;
  const char* why;
};

// Well-formed typed text is value, type name and library name joined by #T#, as in
// 5#T#int64#T#std. Each row breaks one part of that shape, and the whole text must then come back
// unchanged as a string.
TEST(PlayerPrefsAdapter, TypedTextItDoesNotWriteItselfReadsAsThePlainString) {
  const BadTypedText cases[] = {
      {"1#T#Some.Evil.Type#T#SomeLibrary", "a type outside the persisted five"},
      {"1#T#int64#T#OtherLibrary", "a known type name from another library"},
      {"abc#T#int64#T#std", "a long that is not a number"},
      {"99999999999999999999#T#int64#T#std", "a long out of range"},
      {"5.5#T#int64#T#std", "a long with a fraction"},
      {"5#T#int64", "no library part"},
      {"5#T#int64#T#std#T#extra", "too many parts"},
      {"#T##T#", "no parts at all"},
      {"{\"Name\":\"my #T# town\"}", "a record whose text holds the delimiter"},
  };
  for (const BadTypedText& bad : cases) {
    PersistencyHarness h;
    StoreRaw(h.Store(), "database_string_Keys", "stored", bad.text);
    // The capture opens before Restart, so a message logged during the reload counts as well as
    // one logged by the reads.
    platform::LogCapture log;

    h.Restart();

    EXPECT_TRUE(h.Service().HasKey("stored")) << bad.why;
    EXPECT_EQ(h.Service().GetString("stored", ""), bad.text) << bad.why;
    // The default 77 appears in none of the texts, so getting it back shows that no number was
    // salvaged, not even the 5 in 5.5.
    EXPECT_EQ(h.Service().GetLong("stored", 77), 77) << bad.why;
    auto item = h.Adapter().GetItem("stored", std::nullopt);
    ASSERT_TRUE(item.has_value()) << bad.why;
    EXPECT_EQ(std::get<std::string>(*item), bad.text) << bad.why;
    EXPECT_EQ(h.Adapter().GetLong("stored", 77), 77) << bad.why;
    EXPECT_TRUE(log.Contains("[PlayerPrefsDB] Something went wrong rebuilding our object! Error: '")) << bad.why;
  }
}

// The key list claims one type while the entry holds another. After the reload the key counts as
// absent for every getter, so even the integer 3 listed as a string reads as 7 through GetInt.
TEST(PlayerPrefsAdapter, EntryNotHoldingItsListedTypeReadsAsTheCallersDefault) {
  struct Case {
    const char* list;
    bool storeAsInt;  // otherwise stored as a string entry
  };
  const Case cases[] = {
      {"database_int_Keys", false},
      {"database_float_Keys", false},
      {"database_bool_Keys", false},
      {"database_string_Keys", true},
  };
  for (const Case& c : cases) {
    PersistencyHarness h;
    if (c.storeAsInt) {
      h.Store().SetInt("damaged", 3);
      h.Store().SetString(c.list, "damaged");
      h.Store().Save();
    } else {
      StoreRaw(h.Store(), c.list, "damaged", "oops");
    }

    h.Restart();

    EXPECT_FALSE(h.Service().HasKey("damaged")) << c.list;
    EXPECT_EQ(h.Service().GetInt("damaged", 7), 7) << c.list;
    EXPECT_EQ(h.Service().GetFloat("damaged", 1.5f), 1.5f) << c.list;
    EXPECT_TRUE(h.Service().GetBool("damaged", true)) << c.list;
    EXPECT_EQ(h.Service().GetString("damaged", "def"), "def") << c.list;
  }
}

// Splitting ||a||||b||a|| on the double bar gives empty pieces, a, b and a second a. The empty
// pieces and the repeat are dropped, and first-seen order is kept.
TEST(PlayerPrefsAdapter, KeyListsToleratePaddedAndDoubledDelimiters) {
  PersistencyHarness h;
  h.Store().SetInt("a", 1);
  h.Store().SetInt("b", 2);
  h.Store().SetString("database_int_Keys", "||a||||b||a||");
  h.Store().Save();

  h.Restart();

  EXPECT_EQ(h.Adapter().GetKeys(), (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ(h.Service().GetInt("b", 0), 2);
  // The cleaned list is also written back to the store, so the reload repairs the entry itself and
  // not just the copy in memory.
  EXPECT_EQ(h.Store().GetString("database_int_Keys"), "a||b");
}

// Text equal to a string default is returned without trying to rebuild a typed value. Both reads
// give the same result here, because x#T#y has only two parts and falls back to plain text.
TEST(PlayerPrefsAdapter, StringThatMatchesTheDefaultTextIsNotRebuilt) {
  auto store = testing_support::MakePreferencesStore();
  PlayerPrefsAdapter adapter(*store, false, "");
  adapter.SetString("s", "x#T#y", false);

  EXPECT_EQ(adapter.GetItem("s", PersistencyValue(std::string("x#T#y"))), PersistencyValue(std::string("x#T#y")));
  platform::LogCapture log;
  // Without that default the text is tried as typed text, and read as itself when it is not.
  EXPECT_EQ(adapter.GetItem("s", std::nullopt), PersistencyValue(std::string("x#T#y")));
}

// SetInt and SetItem both notify, in call order, even when the key changes from an integer to a
// boolean. The write to the other key must not reach this listener.
TEST(PlayerPrefsAdapter, WritesFireTheAdaptersOwnListeners) {
  auto store = testing_support::MakePreferencesStore();
  PlayerPrefsAdapter adapter(*store, false, "");
  std::vector<PersistencyValue> seen;
  AddListener(adapter, "k", [&](const std::string&, const PersistencyValue& value) { seen.push_back(value); });

  adapter.SetInt("k", 1, false);
  adapter.SetItem("k", PersistencyValue(true));
  adapter.SetInt("other", 2, false);

  EXPECT_EQ(seen, (std::vector<PersistencyValue>{PersistencyValue(1), PersistencyValue(true)}));
}

TEST(PlayerPrefsAdapter, StringsOnlyModeRoundTripsEveryTypeThroughTextEntries) {
  PersistencyHarness h(/*onlyUseStrings=*/true, "p_");
  h.Service().SetInt("i", -7, false);
  h.Service().SetFloat("f", 0.1f, false);
  h.Service().SetBool("b", true, false);
  h.Service().SetLong("l", -5, false);
  h.Service().SetString("s", "text", false);
  h.Service().PersistData();

  // The prefix goes on the store's entry names, including the key list, while names inside the
  // list stay bare: p_database_int_Keys holds i, not p_i.
  EXPECT_EQ(h.Store().GetString("p_i"), "-7");
  EXPECT_EQ(h.Store().GetString("p_b"), "True");
  EXPECT_EQ(h.Store().GetString("p_database_int_Keys"), "i");
  EXPECT_FALSE(h.Store().HasKey("i")) << "every entry carries the prefix";

  h.Restart();
  EXPECT_EQ(h.Service().GetInt("i", 0), -7);
  // The comparison is exact, so the text form must keep enough digits to give back the same float.
  EXPECT_EQ(h.Service().GetFloat("f", 0), 0.1f);
  EXPECT_TRUE(h.Service().GetBool("b", false));
  EXPECT_EQ(h.Service().GetLong("l", 0), -5);
  EXPECT_EQ(h.Service().GetString("s", ""), "text");
}

TEST(PlayerPrefsAdapter, TypedTextRoundTripsEachPersistedType) {
  // The int and the 64-bit value are both present because equality also covers the held type: -4
  // coming back as a plain int would fail.
  const PersistencyValue values[] = {PersistencyValue(-3), PersistencyValue(std::int64_t{-4}),
                                     PersistencyValue(0.1f), PersistencyValue(std::string("word")),
                                     PersistencyValue(false)};
  for (const PersistencyValue& value : values) {
    const std::string text = PlayerPrefsAdapter::SerializeObject(value);
    EXPECT_EQ(PlayerPrefsAdapter::DeserializeObject(text), value) << text;
  }
}

}  // namespace

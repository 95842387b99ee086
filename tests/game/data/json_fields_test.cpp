/*
 * Tests the conversion between JSON and the game's record structs in both directions, plus the
 * parser that turns raw text into a JSON tree. Reading cases pass a document through the shared
 * helper or straight into a prepared record, then compare members or the reported error path.
 * Writing cases build a record, convert it to a tree or directly to text, and compare the two
 * forms or read the result back. Rules with many variants are tables of cases run by one test
 * body. Tests share no mutable state, so they can run in any order.
 */
#include "framework/common/json_fields.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "game/data/building_data.h"
#include "game/data/building_spawning.h"
#include "game/data/crate_data.h"
#include "game/data/game_config.h"
#include "game/data/mystery_box_data.h"
#include "game/data/tutorial_data.h"

namespace {

using nlohmann::json;

// Parses with the JSON library directly rather than with ParseJsonText, so malformed text raises
// the library's own exception and not JsonReadError. Documents passed here must therefore be
// well-formed, even where the test expects the value to be refused.
template <class T>
T Read(const char* text) {
  return FromJson<T>(json::parse(text));
}

// ---- Member matching ----------------------------------------------------------------------------

struct MemberCase {
  // Becomes the suffix of the generated test name, so it must be unique within the table and hold
  // only characters GoogleTest accepts in names.
  const char* name;
  const char* document;
  int expectedMaxCrates;
};

class MemberMatching : public testing::TestWithParam<MemberCase> {};

TEST_P(MemberMatching, ReadsMaxCratesAsExpected) {
  EXPECT_EQ(Read<GameConfig>(GetParam().document).maxCrates, GetParam().expectedMaxCrates);
}

// An exact name beats one that differs only in case, whichever comes first in the text: both
// two-member documents must give 4, not 1. Unknown members are skipped whatever they contain, and
// 3.0 counts as the integer 3 because it has no fractional part.
INSTANTIATE_TEST_SUITE_P(
    GameConfig, MemberMatching,
    testing::Values(MemberCase{"ExactName", R"({"maxCrates": 4})", 4},
                    MemberCase{"NameInOtherCase", R"({"MAXCRATES": 4})", 4},
                    MemberCase{"ExactWinsOverLaterOtherCase", R"({"maxCrates": 4, "MaxCrates": 1})", 4},
                    MemberCase{"ExactWinsOverEarlierOtherCase", R"({"MaxCrates": 1, "maxCrates": 4})", 4},
                    MemberCase{"UnknownMembersIgnored", R"({"maxCratez": 9, "extra": [1, {"a": 2}], "maxCrates": 2})",
                               2},
                    MemberCase{"AbsentMemberKeepsZero", R"({"crateSpawnTime": 10})", 0},
                    MemberCase{"NullKeepsZero", R"({"maxCrates": null})", 0},
                    MemberCase{"WholeFractionalNumberIsAnInteger", R"({"maxCrates": 3.0})", 3}),
    [](const testing::TestParamInfo<MemberCase>& param) { return param.param.name; });

// ReadJson fills a record that already exists, so members can be given defaults before reading.
// Only crateSpawnTime is in the document, so the 7 and the "Buildings" entry must survive.
TEST(JsonFields, AbsentMembersKeepWhatTheRecordAlreadyHolds) {
  GameConfig config;
  config.maxCrates = 7;
  config.layerPriority = {"Buildings"};
  ReadJson(json::parse(R"({"crateSpawnTime": 2.5})"), config);
  EXPECT_EQ(config.maxCrates, 7);
  EXPECT_EQ(config.layerPriority, std::vector<std::string>{"Buildings"});
  EXPECT_FLOAT_EQ(config.crateSpawnTime, 2.5f);
}

// Null differs from absent: an absent member leaves the old value alone, while null clears a
// string or list that was already filled.
TEST(JsonFields, NullStringAndNullListReadAsEmpty) {
  GameConfig config;
  config.cellPrefabPath = "Prefabs/Cell";
  config.layerPriority = {"UI"};
  ReadJson(json::parse(R"({"cellPrefabPath": null, "layerPriority": null})"), config);
  EXPECT_TRUE(config.cellPrefabPath.empty());
  EXPECT_TRUE(config.layerPriority.empty());
}

TEST(JsonFields, GridVectorsReadFromXAndYInAnyCase) {
  const auto config = Read<GameConfig>(R"({"gridSize": {"X": 6, "y": 8}, "gridStartPos": {"x": -1.5, "Y": 2.25}})");
  // The extra parentheses keep the macro from splitting its arguments at the comma inside the
  // braces. Exact comparison is sound for the floats below because -1.5 and 2.25 have exact binary
  // forms.
  EXPECT_EQ(config.gridSize, (DovraIntVector2{6, 8}));
  EXPECT_EQ(config.gridStartPos, (DovraVector2{-1.5f, 2.25f}));
}

// ---- Enumerations -------------------------------------------------------------------------------

struct EnumCase {
  const char* name;
  const char* document;
  BuildingType expected;
};

class EnumReading : public testing::TestWithParam<EnumCase> {};

TEST_P(EnumReading, ReadsBuildingTypeAsExpected) {
  EXPECT_EQ(Read<BuildingVO>(GetParam().document).buildingType, GetParam().expected);
}

// Names match in any letter case, and the integer 4 gives the same value as "Park". An absent
// member and an explicit 0 both end as None, so the record cannot tell them apart afterwards.
INSTANTIATE_TEST_SUITE_P(BuildingVO, EnumReading,
                         testing::Values(EnumCase{"FromName", R"({"buildingType": "Park"})", BuildingType::Park},
                                         EnumCase{"FromInteger", R"({"buildingType": 4})", BuildingType::Park},
                                         EnumCase{"FromNameInOtherCase", R"({"buildingType": "monument"})",
                                                  BuildingType::Monument},
                                         EnumCase{"FromZero", R"({"buildingType": 0})", BuildingType::None},
                                         EnumCase{"AbsentIsNone", R"({"id": "x"})", BuildingType::None}),
                         [](const testing::TestParamInfo<EnumCase>& param) { return param.param.name; });

TEST(JsonFields, CrateEnumsReadFromNamesAndIntegers) {
  // Mixes both spellings in one record: crateType comes from a name and buildingType from the
  // integer 1.
  const auto crate = Read<CrateVO>(R"({"id": "mystery_box_shop", "crateType": "MysteryBox", "buildingType": 1})");
  EXPECT_EQ(crate.crateType, CrateType::MysteryBox);
  EXPECT_EQ(crate.buildingType, BuildingType::Residential);
}

// ---- Refused values -----------------------------------------------------------------------------

struct ErrorCase {
  const char* name;
  const char* document;  // a BuildingData document
  // Compared exactly. Members are joined with dots and list positions are zero-based in brackets,
  // as in buildingData[0].dimensions.x.
  const char* path;
  // Only a fragment: the test looks for it inside the reason, so the surrounding wording may
  // change without breaking the case.
  const char* reason;
};

class RefusedValue : public testing::TestWithParam<ErrorCase> {};

TEST_P(RefusedValue, ThrowsNamingTheMember) {
  try {
    Read<BuildingData>(GetParam().document);
    // Reached only when nothing was thrown; without it, a value accepted by mistake would let the
    // test pass.
    FAIL() << "no error for " << GetParam().document;
  } catch (const JsonReadError& e) {
    EXPECT_EQ(e.Path(), GetParam().path);
    EXPECT_NE(e.Reason().find(GetParam().reason), std::string::npos) << e.what();
    // Fixes the message layout as path, colon, space, reason, so code that prints only what()
    // still shows where the bad value is.
    EXPECT_EQ(std::string(e.what()), std::string(GetParam().path) + ": " + e.Reason());
  }
}

// Each document has one bad value, so the path is unambiguous. In the second case the empty first
// element reads without error and the 9 is reported at index 1. 3000000000 exceeds the 32-bit
// maximum of 2147483647, and 1e39 fits a double but exceeds the largest float, about 3.4e38. A
// quoted "3" is not converted to a number.
INSTANTIATE_TEST_SUITE_P(
    BuildingData, RefusedValue,
    testing::Values(ErrorCase{"UnknownEnumName", R"({"buildingData": [{"buildingType": "Parkk"}]})",
                              "buildingData[0].buildingType", R"(unknown BuildingType name "Parkk")"},
                    ErrorCase{"EnumIntegerOutsideTheEnumeration", R"({"buildingData": [{}, {"buildingType": 9}]})",
                              "buildingData[1].buildingType", "9 is not a BuildingType value"},
                    ErrorCase{"WorldCountIsNotAWorld", R"({"buildingData": [{"worldType": 2}]})",
                              "buildingData[0].worldType", "2 is not a WorldType value"},
                    ErrorCase{"FractionForAnInteger", R"({"buildingData": [{"level": 3.5}]})", "buildingData[0].level",
                              "expected a whole number"},
                    ErrorCase{"IntegerTooLarge", R"({"buildingData": [{"expGain": 3000000000}]})",
                              "buildingData[0].expGain", "outside the range of a 32-bit integer"},
                    ErrorCase{"StringForAnInteger", R"({"buildingData": [{"level": "3"}]})", "buildingData[0].level",
                              "expected an integer, found a string"},
                    ErrorCase{"FloatTooLarge", R"({"buildingData": [{"softCurrencyGen": 1e39}]})",
                              "buildingData[0].softCurrencyGen", "outside the range of a 32-bit float"},
                    ErrorCase{"NumberForAString", R"({"buildingData": [{"id": 5}]})", "buildingData[0].id",
                              "expected a string"},
                    ErrorCase{"BooleanInsideAVector", R"({"buildingData": [{"dimensions": {"x": true}}]})",
                              "buildingData[0].dimensions.x", "expected an integer, found a boolean"},
                    ErrorCase{"ListForAnObject", R"({"buildingData": [{"dimensions": [1, 2]}]})",
                              "buildingData[0].dimensions", "expected an object, found a list"},
                    ErrorCase{"ObjectForAList", R"({"buildingData": {"id": "x"}})", "buildingData",
                              "expected a list, found an object"}),
    [](const testing::TestParamInfo<ErrorCase>& param) { return param.param.name; });

// The root must be an object. Null is refused here although it is accepted as the value of a
// member.
TEST(JsonFields, DocumentThatIsNotAnObjectIsRefused) {
  EXPECT_THROW(Read<GameConfig>("[1, 2]"), JsonReadError);
  EXPECT_THROW(Read<GameConfig>("null"), JsonReadError);
}

// ---- Writing ------------------------------------------------------------------------------------

TEST(JsonFields, EnumNameMembersAreWrittenAsNamesAndOthersAsIntegers) {
  BuildingVO building;
  building.buildingType = BuildingType::Office;
  building.worldType = WorldType::Second;
  const json written = ToJson(building);
  EXPECT_EQ(written["buildingType"], "Office");
  EXPECT_EQ(written["worldType"], 1);

  // Park is written as 4 here, while the same enumeration is written as a name in BuildingVO. The
  // form therefore depends on the member, not on the enumeration type.
  Cargo cargo;
  cargo.type = BuildingType::Park;
  EXPECT_EQ(ToJson(cargo)["type"], 4);
}

TEST(JsonFields, WrittenRecordReadsBackEqual) {
  GameConfig config;
  config.gridSize = {6, 8};
  // 0.1f widened to double prints as 0.10000000149011612. The final check searches for 0.1
  // followed by a comma, so those extra digits would make it fail.
  config.gridStartPos = {0.1f, -3.7f};
  config.cellPrefabPath = "Prefabs/Cell";
  config.cellSpacingFactor = 1.05f;
  config.layerPriority = {"Buildings", "Crates"};
  config.crateSpawnTime = 10.0f;
  config.maxCrates = 5;
  config.spawnSpecialBuildings = true;
  config.interstitialCoolDownTime2 = 33.3f;
  // Goes through text instead of handing the tree straight back, so number formatting is part of
  // the round trip. The floats are then compared exactly, since the shortest form must still
  // identify the same float.
  const std::string text = ToJson(config).dump();
  const auto back = FromJson<GameConfig>(json::parse(text));
  EXPECT_EQ(back.gridSize, config.gridSize);
  EXPECT_EQ(back.gridStartPos, config.gridStartPos);
  EXPECT_EQ(back.cellPrefabPath, config.cellPrefabPath);
  EXPECT_EQ(back.cellSpacingFactor, config.cellSpacingFactor);
  EXPECT_EQ(back.layerPriority, config.layerPriority);
  EXPECT_EQ(back.maxCrates, 5);
  EXPECT_TRUE(back.spawnSpecialBuildings);
  EXPECT_EQ(back.interstitialCoolDownTime2, 33.3f);
  // Floats are written in their shortest form, not as the widened double.
  EXPECT_NE(text.find("\"x\":0.1,"), std::string::npos) << text;
}

// The direct text writer must spell every value exactly as the tree's dump does.
TEST(JsonFields, TextWrittenDirectlyIsTheTreesDumpByteForByte) {
  struct Case {
    const char* what;
    std::string text;
    float number;
  };
  // Covers values where two writers could easily differ: escapes, control characters, multi-byte
  // sequences, negative zero and exponents. The literal "a\x7f" "b" is split because b is a
  // hexadecimal digit and would otherwise be taken into the escape.
  const std::vector<Case> cases{
      {"plain", "Prefabs/Cell", 1.05f},
      {"empty string and zero", "", 0.0f},
      {"quotes and backslashes", "a \"quoted\" \\path\\", -0.0f},
      {"control characters", "tab\tnew\nline\x01\x1f", 1e-7f},
      {"multibyte UTF-8", "caf\xc3\xa9 \xe2\x82\xac \xf0\x9f\x8f\xa0", 3.4e38f},
      {"delete character", "a\x7f" "b", 123456.789f},
      {"small and odd numbers", "x", 0.1f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    GameConfig config;
    config.cellPrefabPath = c.text;
    config.cellSpacingFactor = c.number;
    // Negating the number also tests its opposite sign, so the zero row covers -0.0 as well.
    config.gridStartPos = {c.number, -c.number};
    config.layerPriority = {c.text, "Crates", ""};
    // The lowest 32-bit integer, written as a subtraction because 2147483648 does not fit an int
    // before the minus is applied.
    config.maxCrates = -2147483647 - 1;
    config.spawnSpecialBuildings = true;
    EXPECT_EQ(ToJsonText(config), ToJson(config).dump());

    // Adds a record whose enumerations take both forms, buildingType as a name and worldType as an
    // integer.
    BuildingVO building;
    building.id = c.text;
    building.buildingType = BuildingType::Office;
    building.worldType = WorldType::Second;
    EXPECT_EQ(ToJsonText(building), ToJson(building).dump());
  }
}

TEST(JsonFields, TextWriterRefusesWhatTheTreeRefuses) {
  GameConfig broken;
  broken.cellPrefabPath = "bad \xff byte";  // not UTF-8: dump throws, so must the text writer
  EXPECT_THROW((void)ToJson(broken).dump(), nlohmann::json::type_error);
  EXPECT_THROW((void)ToJsonText(broken), nlohmann::json::type_error);

  GameConfig infinite;
  infinite.cellSpacingFactor = std::numeric_limits<float>::infinity();
  // No dump call here: the non-finite number is refused while the tree is being built, unlike the
  // bad byte above, which dump rejects.
  EXPECT_THROW((void)ToJson(infinite), JsonWriteError);
  try {
    (void)ToJsonText(infinite);
    FAIL() << "no error";
  } catch (const JsonWriteError& e) {
    EXPECT_NE(std::string(e.what()).find("cellSpacingFactor: "), std::string::npos) << e.what();
  }
}

TEST(JsonFields, EmptyStringIsWrittenAsNullAndReadBackEmpty) {
  CrateVO crate;
  // Being const matters: on a mutable json object, indexing a missing key inserts null, and the
  // check below would pass even if id had never been written.
  const json written = ToJson(crate);
  EXPECT_TRUE(written["id"].is_null());
  EXPECT_TRUE(FromJson<CrateVO>(written).id.empty());
}

TEST(JsonFields, NonFiniteNumberIsNotWritten) {
  GameConfig config;
  config.maxOfflineTime = std::numeric_limits<float>::infinity();
  try {
    ToJson(config);
    FAIL() << "an infinite number was written";
  } catch (const JsonWriteError& e) {
    EXPECT_NE(std::string(e.what()).find("maxOfflineTime"), std::string::npos) << e.what();
  }
}

TEST(JsonFields, ForEachFieldVisitsMembersInDeclarationOrder) {
  MysteryBoxData box;
  box.crateId = "mystery_box_shop";
  box.chance2 = 40;
  std::vector<std::string> names;
  // Values go into an object for lookup by name, while the separate list of names records the
  // visiting order, which a json object sorted by key would lose.
  json values = json::object();
  // The lambda is generic because members have different types, and it is instantiated for each of
  // them. Every visited type must therefore be assignable to a json value.
  ForEachField(box, [&](std::string_view name, const auto& value) {
    names.emplace_back(name);
    values[std::string(name)] = value;
  });
  // Adding, renaming or moving a member of MysteryBoxData requires updating this list.
  EXPECT_EQ(names, (std::vector<std::string>{"crateId", "unlockLevel", "chance", "chance2", "chance3", "prefabPath",
                                             "respinCost", "purchaseCost"}));
  EXPECT_EQ(values["crateId"], "mystery_box_shop");
  EXPECT_EQ(values["chance2"], 40);
}

// ---- Records with nested types ------------------------------------------------------------------

TEST(JsonFields, TutorialStepReadsRectanglesAndVectors) {
  const auto root = Read<TutorialDataRoot>(R"({"tutorialData": [{
      "id": "Welcome", "step": 2, "conditions": ["TapUICrate"],
      "highlightRects": [{"x": 1, "y": 2, "width": 30, "height": 40}],
      "buttonRect": {"x": 5, "y": 6, "width": 7, "height": 8},
      "popupPosition": {"x": 0.5, "y": -0.5}, "arrowRotation": 90, "pauseGame": true,
      "loop": {"running": true}}]})");
  // ASSERT stops the test on a wrong size, so the element access below never goes out of range.
  ASSERT_EQ(root.tutorialData.size(), 1u);
  const TutorialData& step = root.tutorialData[0];
  EXPECT_EQ(step.id, "Welcome");
  EXPECT_EQ(step.step, 2);
  EXPECT_EQ(step.conditions, std::vector<std::string>{"TapUICrate"});
  ASSERT_EQ(step.highlightRects.size(), 1u);
  EXPECT_EQ(step.highlightRects[0], (DataRect{1, 2, 30, 40}));
  EXPECT_EQ(step.buttonRect, (DataRect{5, 6, 7, 8}));
  EXPECT_EQ(step.popupPosition, (DovraVector2{0.5f, -0.5f}));
  EXPECT_FLOAT_EQ(step.arrowRotation, 90.0f);
  EXPECT_TRUE(step.pauseGame);
  EXPECT_TRUE(step.highlightRectsiPhoneX.empty());
}

struct LastLevelCase {
  float maxMergeMult;
  bool isLast;
};

TEST(BuildingVO, IntegerPartOneOfMaxMergeMultMarksTheLastLevel) {
  // The integer part is taken by truncation toward zero: 1.9 gives 1 and counts, 0.5 gives 0, and
  // -1.5 gives -1, so neither of those does. NaN must be false too.
  const LastLevelCase cases[] = {{1.9f, true},  {1.0f, true},   {2.0f, false},
                                 {0.5f, false}, {-1.5f, false}, {std::nanf(""), false}};
  for (const auto& c : cases) {
    BuildingVO building;
    building.maxMergeMult = c.maxMergeMult;
    EXPECT_EQ(IsLastLevelOfFamily(building), c.isLast) << c.maxMergeMult;
  }
}

// ---- Parsing text -------------------------------------------------------------------------------

TEST(ParseJsonText, SyntaxErrorNamesTheDocumentLineAndColumn) {
  try {
    // The colon is missing after "gridSize" on the third line. Two spaces, ten characters for the
    // quoted name and one more space put the unexpected brace at column 14, counted from 1.
    ParseJsonText("{\n  \"maxCrates\": 4,\n  \"gridSize\" {}\n}", "Data/gameConfig");
    FAIL();
  } catch (const JsonReadError& e) {
    // Searching backwards from position 0 can match only at the start, so this checks the prefix
    // and leaves the parser's own wording free.
    EXPECT_EQ(std::string(e.what()).rfind("Data/gameConfig: line 3, column 14: ", 0), 0u) << e.what();
  }
}

TEST(ParseJsonText, RefusesCommentsTrailingTextAndDeepNesting) {
  EXPECT_THROW(ParseJsonText(R"({"a": 1} // note)", "doc"), JsonReadError);
  EXPECT_THROW(ParseJsonText(R"({"a": 1} {"b": 2})", "doc"), JsonReadError);
  EXPECT_THROW(ParseJsonText("", "doc"), JsonReadError);

  // One level past the default limit: 65 nested lists are refused and the 64 below are accepted,
  // which fixes the boundary as inclusive. The brackets balance, so depth is the only reason to
  // refuse.
  const std::string deep = std::string(65, '[') + std::string(65, ']');
  try {
    ParseJsonText(deep, "doc");
    FAIL();
  } catch (const JsonReadError& e) {
    EXPECT_NE(std::string(e.what()).find("nested more than 64 levels"), std::string::npos) << e.what();
  }
  const std::string allowed = std::string(64, '[') + std::string(64, ']');
  EXPECT_NO_THROW(ParseJsonText(allowed, "doc"));
}

TEST(ParseJsonText, ANumberBeyondDoublePrecisionIsAReadErrorNamingTheDocument) {
  // The parser itself reports these as a range error, not a syntax error; callers only expect
  // JsonReadError, so any other exception would escape the start-up's handling.
  for (const char* text : {R"({"Currency": 9999999E99999999999})", "[-1e400]", "1e309"}) {
    try {
      ParseJsonText(text, "Data/defaultPlayerData");
      // Leaves the whole test, so the remaining texts are not tried once one is accepted.
      FAIL() << text;
    } catch (const JsonReadError& e) {
      EXPECT_EQ(std::string(e.what()).rfind("Data/defaultPlayerData: ", 0), 0u) << e.what();
    }
  }
}

TEST(ParseJsonText, RefusesTextAboveTheSizeLimit) {
  // The last two arguments are the nesting limit and the size limit. The text is valid and shallow
  // but 19 characters long, so only the limit of 10 can refuse it.
  EXPECT_THROW(ParseJsonText(R"({"a": "0123456789"})", "doc", 64, 10), JsonReadError);
}

}  // namespace

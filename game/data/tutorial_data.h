#pragma once
// TutorialData: one step of the scripted first play-through; TutorialDataRoot: the script
// ("Data/tutorial"). What each member means is the tutorial flow's business; this is the format.
// The step's running routine is run-time state of the flow and is not part of the record.

#include <string>
#include <vector>

#include "game/data/data_rect.h"
#include "game/data/shared_types_json.h"

struct TutorialData {
  std::string id;
  std::string type;
  int step = 0;
  std::vector<std::string> conditions;
  bool showHighlight = false;
  std::vector<DataRect> highlightRects;
  std::vector<DataRect> highlightRectsiPhoneX;
  bool isAlignedToRight = false;
  bool isAlignedToLeft = false;
  // Above 0: the highlights and the hand lie on a panel card laid out for a root this many units
  // wide that shrinks in proportion on a narrower one; they shrink with it. Absent in most steps.
  float panelFitWidth = 0.0f;
  std::string text;
  std::string buttonText;
  DataRect buttonRect;
  DovraVector2 popupPosition;
  DovraVector2 popupPositioniPhoneX;
  std::string animation;
  bool showAnimation = false;
  DovraVector2 animationPosition;
  DovraVector2 animationPositioniPhoneX;
  bool hasArrow = false;
  float arrowRotation = 0.0f;
  DovraVector2 arrowPosition;
  std::string dismissWhen;
  std::string completeWhen;
  bool isCompleted = false;
  std::vector<std::string> hideUI;
  bool raycast = false;
  bool pauseGame = false;
  bool ignoreWeirdLoop = false;
};

struct TutorialDataRoot {
  std::vector<TutorialData> tutorialData;
};

template <>
struct JsonFields<TutorialData> {
  static constexpr auto fields = std::make_tuple(
      JsonField("id", &TutorialData::id), JsonField("type", &TutorialData::type),
      JsonField("step", &TutorialData::step), JsonField("conditions", &TutorialData::conditions),
      JsonField("showHighlight", &TutorialData::showHighlight),
      JsonField("highlightRects", &TutorialData::highlightRects),
      JsonField("highlightRectsiPhoneX", &TutorialData::highlightRectsiPhoneX),
      JsonField("isAlignedToRight", &TutorialData::isAlignedToRight),
      JsonField("isAlignedToLeft", &TutorialData::isAlignedToLeft),
      JsonField("panelFitWidth", &TutorialData::panelFitWidth), JsonField("text", &TutorialData::text),
      JsonField("buttonText", &TutorialData::buttonText), JsonField("buttonRect", &TutorialData::buttonRect),
      JsonField("popupPosition", &TutorialData::popupPosition),
      JsonField("popupPositioniPhoneX", &TutorialData::popupPositioniPhoneX),
      JsonField("animation", &TutorialData::animation), JsonField("showAnimation", &TutorialData::showAnimation),
      JsonField("animationPosition", &TutorialData::animationPosition),
      JsonField("animationPositioniPhoneX", &TutorialData::animationPositioniPhoneX),
      JsonField("hasArrow", &TutorialData::hasArrow), JsonField("arrowRotation", &TutorialData::arrowRotation),
      JsonField("arrowPosition", &TutorialData::arrowPosition), JsonField("dismissWhen", &TutorialData::dismissWhen),
      JsonField("completeWhen", &TutorialData::completeWhen), JsonField("isCompleted", &TutorialData::isCompleted),
      JsonField("hideUI", &TutorialData::hideUI), JsonField("raycast", &TutorialData::raycast),
      JsonField("pauseGame", &TutorialData::pauseGame), JsonField("ignoreWeirdLoop", &TutorialData::ignoreWeirdLoop));
};

template <>
struct JsonFields<TutorialDataRoot> {
  static constexpr auto fields = std::make_tuple(JsonField("tutorialData", &TutorialDataRoot::tutorialData));
};

#pragma once
// AdMode: how the local stand-in plug-in answers rewarded videos for the whole run (--ads).
// AdAnswer: how it answers the next request only (the driver's "ad" command).

#include <optional>
#include <string_view>

enum class AdMode {
  Local,  // a video panel counts down: success when it runs out, failure when closed early
  Fail,   // every video fails at once
  Never,  // no video ever answers, and offers that need one are not shown as available
};

enum class AdAnswer { Success, Fail, None };

std::optional<AdMode> AdModeFromName(std::string_view name);
std::string_view AdModeName(AdMode mode);
std::optional<AdAnswer> AdAnswerFromName(std::string_view name);
std::string_view AdAnswerName(AdAnswer answer);

#pragma once
// The names of the messages the advert plug-in sends to the game. Only these are acted on; any
// other name is dropped, so an outside sender cannot reach anything else by naming it.

namespace AdMessages {
inline constexpr const char* VideoSucceeded = "videoCallBack";
inline constexpr const char* VideoFailed = "videoCallBackFail";
inline constexpr const char* InterstitialShown = "interstitialAdCallBack";
inline constexpr const char* InterstitialFailed = "interstitialAdBackFail";
}  // namespace AdMessages

#pragma once
// DeviceUtil: device model checks. The game ships for Android only, so they answer as Android.

#include <string_view>

class DeviceUtil {
 public:
  static constexpr std::string_view GetIphoneVersion() { return "andorid"; }
  static constexpr bool IsiPhoneX() { return false; }
};

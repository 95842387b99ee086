#pragma once
// Names the device identity service uses outside itself.

#include <string_view>

struct IDServiceConsts {
  struct Context {
    // The application-context name under which the device identifier is published.
    static constexpr std::string_view NAME = "ctx/idservice";
  };
  // The persistency key of the stored identifier map.
  static constexpr std::string_view PERSISTENCY_ID_MAP = "sttg/id/idmap";
};

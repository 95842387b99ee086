#pragma once
// The application context: a process-wide store of named contexts, each a set of key/value facts
// that services publish for each other (the device identity service publishes under
// "ctx/idservice"). Values are std::any; an empty std::any is "nothing".
//
// It lives in its own namespace because the data-binding context owns the plain name Context.
// Writes to a context that does not exist are dropped silently, and reads from one give nothing.
// Main thread only.

#include <any>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "framework/services/key_value_container.h"

namespace Talvora::Framework::Context {

class Context {
 public:
  // The single instance, created and initialised on first use (and again after Destroy).
  static Context& GetInstance();
  // Drops the single instance; references obtained before are dangling afterwards.
  static void Destroy();

  Context(const Context&) = delete;
  Context& operator=(const Context&) = delete;

  void Init() { initialized = true; }
  bool IsInitialized() const { return initialized; }

  bool CreateContext(std::string_view i_contextKey) { return CreateContext(i_contextKey, false); }
  // False for an empty name, or for an existing name unless i_forceOverrideFlag replaces it with an
  // empty context.
  bool CreateContext(std::string_view i_contextKey, bool i_forceOverrideFlag);
  bool HasContext(std::string_view i_contextKey) const;

  void PutData(std::string_view i_contextKey, std::string_view i_dataKey, std::any i_dataValue, bool i_updateIfExists);
  // Nothing (an empty std::any) when a name is empty, the context is missing or the key is absent.
  std::any GetData(std::string_view i_contextKey, std::string_view i_dataKey) const;
  bool ContainsData(std::string_view i_contextKey, std::string_view i_dataKey) const;
  void RemoveData(std::string_view i_contextKey, std::string_view i_dataKey);

 private:
  Context() = default;

  using Container = KeyValueContainer<std::string, std::any>;
  const Container* Find(std::string_view i_contextKey) const;
  Container* Find(std::string_view i_contextKey);

  static std::unique_ptr<Context> s_instance;
  std::map<std::string, Container, std::less<>> contextMap;
  bool initialized = false;
};

}  // namespace Talvora::Framework::Context

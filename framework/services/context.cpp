/*
 * Keeps named containers of std::any values behind one instance that is created on first use. A
 * container must be made with CreateContext before PutData can store anything in it; the data
 * calls look it up through Find and pass the data key on. An unknown context or an empty key makes
 * a write do nothing and a read return an empty std::any.
 */
#include "framework/services/context.h"

#include <utility>

namespace Talvora::Framework::Context {

std::unique_ptr<Context> Context::s_instance;

Context& Context::GetInstance() {
  if (!s_instance) {
    // The instance is stored before Init runs, so a GetInstance call made during Init gets this
    // object instead of creating another.
    s_instance.reset(new Context());
    s_instance->Init();
  }
  return *s_instance;
}

void Context::Destroy() { s_instance.reset(); }

bool Context::CreateContext(std::string_view i_contextKey, bool i_forceOverrideFlag) {
  if (i_contextKey.empty()) return false;
  auto found = contextMap.find(i_contextKey);
  if (found != contextMap.end()) {
    if (!i_forceOverrideFlag) return false;
    // Overriding replaces the whole container, so the data held under this key is discarded.
    found->second = Container(std::string(i_contextKey));
    return true;
  }
  contextMap.emplace(std::string(i_contextKey), Container(std::string(i_contextKey)));
  return true;
}

bool Context::HasContext(std::string_view i_contextKey) const { return initialized && Find(i_contextKey); }

void Context::PutData(std::string_view i_contextKey, std::string_view i_dataKey, std::any i_dataValue,
                      bool i_updateIfExists) {
  if (!initialized || i_dataKey.empty()) return;
  if (Container* container = Find(i_contextKey)) {
    container->Put(std::string(i_dataKey), std::move(i_dataValue), i_updateIfExists);
  }
}

std::any Context::GetData(std::string_view i_contextKey, std::string_view i_dataKey) const {
  if (!initialized || i_dataKey.empty()) return {};
  const Container* container = Find(i_contextKey);
  return container ? container->Get(std::string(i_dataKey)) : std::any();
}

bool Context::ContainsData(std::string_view i_contextKey, std::string_view i_dataKey) const {
  if (!initialized || i_dataKey.empty()) return false;
  const Container* container = Find(i_contextKey);
  return container && container->Contains(std::string(i_dataKey));
}

void Context::RemoveData(std::string_view i_contextKey, std::string_view i_dataKey) {
  if (Container* container = Find(i_contextKey)) container->Remove(std::string(i_dataKey));
}

const Context::Container* Context::Find(std::string_view i_contextKey) const {
  if (i_contextKey.empty()) return nullptr;
  auto found = contextMap.find(i_contextKey);
  return found == contextMap.end() ? nullptr : &found->second;
}

Context::Container* Context::Find(std::string_view i_contextKey) {
  // as_const selects the const overload; without it this function would call itself forever.
  // Casting the const away is valid because this object is not const here.
  return const_cast<Container*>(std::as_const(*this).Find(i_contextKey));
}

}  // namespace Talvora::Framework::Context

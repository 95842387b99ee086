#pragma once
// A fluent way to fill the application context:
//   ContextBuilder::Create().BeginContext("ctx/x").PutData("k", value, true).EndContext();
// BeginContext replaces any existing context of that name with an empty one. A data builder refers
// to the builder and to the application context it came from; use it within the same expression or
// while both are alive.

#include <any>
#include <string>

#include "framework/services/context.h"

class ContextDataBuilder;

class ContextBuilder {
 public:
  static ContextBuilder Create() { return ContextBuilder(); }

  ContextDataBuilder BeginContext(std::string contextName);
};

class ContextDataBuilder {
 public:
  ContextDataBuilder(ContextBuilder& builder, Talvora::Framework::Context::Context& target, std::string name);

  ContextDataBuilder& PutData(const std::string& dataKey, std::any data, bool updateIfExists);
  ContextDataBuilder& RemoveData(const std::string& dataKey);
  ContextBuilder& EndContext() { return *contextBuilder; }

 private:
  ContextBuilder* contextBuilder;
  Talvora::Framework::Context::Context* context;
  std::string contextName;
};

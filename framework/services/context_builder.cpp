/*
 * Fills a named context through chained calls. BeginContext creates it, and each data call writes
 * straight to the shared context, so nothing waits for EndContext.
 */
#include "framework/services/context_builder.h"

#include <utility>

ContextDataBuilder ContextBuilder::BeginContext(std::string contextName) {
  auto& context = Talvora::Framework::Context::Context::GetInstance();
  // The forced override drops entries left under this name, so filling starts from an empty
  // context.
  context.CreateContext(contextName, true);
  // The name is moved only now, after CreateContext has read it.
  return ContextDataBuilder(*this, context, std::move(contextName));
}

ContextDataBuilder::ContextDataBuilder(ContextBuilder& builder, Talvora::Framework::Context::Context& target,
                                       std::string name)
    : contextBuilder(&builder), context(&target), contextName(std::move(name)) {}

ContextDataBuilder& ContextDataBuilder::PutData(const std::string& dataKey, std::any data, bool updateIfExists) {
  context->PutData(contextName, dataKey, std::move(data), updateIfExists);
  return *this;
}

ContextDataBuilder& ContextDataBuilder::RemoveData(const std::string& dataKey) {
  context->RemoveData(contextName, dataKey);
  return *this;
}

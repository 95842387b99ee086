/*
 * Marks a service as awaking, then initialises its context definition and validates it, in that
 * order; a service without a definition skips both.
 */
#include "framework/services/abstract_service.h"

#include <string>
#include <utility>

AbstractService::AbstractService(std::shared_ptr<ISubContextDef> i_contextDef)
    : contextDef(std::move(i_contextDef)) {}

void AbstractService::preAwake() {
  status = EnumServiceStatus::AWAKING;
  initSubContextDef();
}

void AbstractService::initSubContextDef() {
  if (!contextDef) return;
  contextDef->Init();
  std::string reason;
  contextDef->Validate(reason);
}

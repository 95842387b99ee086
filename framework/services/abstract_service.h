#pragma once
// Optional base for services that want their lifecycle status tracked by the registry.
//
// It does not implement IService itself: a concrete service derives from both, and the registry's
// ServiceDecorator finds this base by a cross-cast. Only the decorator moves the status, through
// the private hooks around each lifecycle call.

#include <memory>

#include "framework/services/enum_service_status.h"
#include "framework/services/i_sub_context_def.h"

class ServiceDecorator;

class AbstractService {
 public:
  explicit AbstractService(std::shared_ptr<ISubContextDef> i_contextDef = nullptr);
  virtual ~AbstractService() = default;

  AbstractService(const AbstractService&) = delete;
  AbstractService& operator=(const AbstractService&) = delete;

  EnumServiceStatus Status() const { return status; }
  void SetStatus(EnumServiceStatus value) { status = value; }

 protected:
  // A hook for services that resolve their own dependencies; nothing calls it.
  void resolveDependencies() {}

 private:
  friend class ServiceDecorator;

  void preAwake();
  void postAwake() { status = EnumServiceStatus::AWAKE; }
  void preStart() { status = EnumServiceStatus::STARTING; }
  void postStart() { status = EnumServiceStatus::STARTED; }
  void preDestroy() { status = EnumServiceStatus::DESTROYING; }
  void postDestroy() { status = EnumServiceStatus::DESTROYED; }
  // The validation result is not acted on: an invalid definition does not stop the service.
  void initSubContextDef();

  EnumServiceStatus status = EnumServiceStatus::NOT_STARTED;
  std::shared_ptr<ISubContextDef> contextDef;
};

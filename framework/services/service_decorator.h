#pragma once
// The registry's wrapper around one registered service: it forwards each lifecycle call and, for a
// service derived from AbstractService, moves its status before and after the call.

#include <memory>

#include "framework/services/abstract_service.h"
#include "framework/services/i_service.h"

class ServiceDecorator final : public IService {
 public:
  explicit ServiceDecorator(std::shared_ptr<IService> service);

  void Awake() override;
  void Destroy() override;
  void Start() override;

  const std::shared_ptr<IService>& getOriginalService() const { return serviceToDecorate; }
  // The same object seen as its status-tracking base; null for a plain IService.
  AbstractService* AsAbstractService() const { return serviceAsAbstractService; }

 private:
  std::shared_ptr<IService> serviceToDecorate;
  AbstractService* serviceAsAbstractService;  // computed once; owned through serviceToDecorate
};

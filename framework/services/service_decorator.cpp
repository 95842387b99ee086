/*
 * Brackets each lifecycle call of the wrapped service with its status hooks. If the service
 * throws, the post hook is skipped, so the status stays where the pre hook left it.
 */
#include "framework/services/service_decorator.h"

#include <utility>

// The cast reads serviceToDecorate, which is declared first and therefore already initialised.
ServiceDecorator::ServiceDecorator(std::shared_ptr<IService> service)
    : serviceToDecorate(std::move(service)),
      serviceAsAbstractService(dynamic_cast<AbstractService*>(serviceToDecorate.get())) {}

void ServiceDecorator::Awake() {
  if (serviceAsAbstractService) serviceAsAbstractService->preAwake();
  serviceToDecorate->Awake();
  if (serviceAsAbstractService) serviceAsAbstractService->postAwake();
}

void ServiceDecorator::Start() {
  if (serviceAsAbstractService) serviceAsAbstractService->preStart();
  serviceToDecorate->Start();
  if (serviceAsAbstractService) serviceAsAbstractService->postStart();
}

void ServiceDecorator::Destroy() {
  if (serviceAsAbstractService) serviceAsAbstractService->preDestroy();
  serviceToDecorate->Destroy();
  if (serviceAsAbstractService) serviceAsAbstractService->postDestroy();
}

/*
 * Boots services one at a time, keeping them in a hash map for lookup and their keys in a vector
 * for order. Lookups return the original object, while lifecycle calls go through its decorator.
 * Every key in the order vector must also be in the map, because Destroy relies on finding it
 * there.
 */
#include "framework/services/service_locator.h"

#include <deque>
#include <stdexcept>
#include <string>

ServiceLocator& ServiceLocator::Instance() {
  static ServiceLocator instance;
  return instance;
}

bool ServiceLocator::LoadServices(const ServiceBatch& i_services, const ConfigurationFunction& i_loadPostCallback) {
  std::deque<ServiceBatch::value_type> queue(i_services.begin(), i_services.end());
  while (!queue.empty()) {
    auto [key, service] = std::move(queue.front());
    queue.pop_front();
    BootService(key, std::move(service));
  }
  // Only the first completed batch sets booted. After Destroy, firstRun is still false, so a later
  // batch leaves booted false until Clear resets both.
  if (firstRun) {
    firstRun = false;
    booted = true;
  }
  return i_loadPostCallback ? i_loadPostCallback() : true;
}

bool ServiceLocator::BootService(ServiceKey i_serviceKey, std::shared_ptr<IService> i_service) {
  if (!i_service || serviceDict.contains(i_serviceKey)) return false;
  // The decorator stays local until Awake and Start have returned; if either throws, nothing has
  // been registered.
  ServiceDecorator decorator(std::move(i_service));
  awakeService(i_serviceKey, decorator);
  startService(i_serviceKey, decorator);
  serviceDict.emplace(i_serviceKey, std::move(decorator));
  // The hash map has no useful order, so the sequence for Destroy is recorded here.
  registrationOrder.push_back(i_serviceKey);
  return true;
}

void ServiceLocator::awakeService(ServiceKey /*i_serviceKey*/, IService& i_service) { i_service.Awake(); }

void ServiceLocator::startService(ServiceKey /*i_serviceKey*/, IService& i_service) { i_service.Start(); }

std::shared_ptr<IService> ServiceLocator::GetService(ServiceKey i_serviceType) const {
  auto found = serviceDict.find(i_serviceType);
  if (found == serviceDict.end()) {
    throw std::out_of_range(std::string("No service is registered under the key ") + i_serviceType.name());
  }
  return found->second.getOriginalService();
}

bool ServiceLocator::IsServiceStarted(ServiceKey i_serviceType) const {
  auto found = serviceDict.find(i_serviceType);
  if (found == serviceDict.end()) return false;
  const AbstractService* tracked = found->second.AsAbstractService();
  // An untracked service counts as started because it is registered only after its Start returned.
  return !tracked || tracked->Status() == EnumServiceStatus::STARTED;
}

EnumServiceStatus ServiceLocator::GetServiceStatus(ServiceKey i_serviceType) const {
  auto found = serviceDict.find(i_serviceType);
  if (found == serviceDict.end() || !found->second.AsAbstractService()) return EnumServiceStatus::NOT_STARTED;
  return found->second.AsAbstractService()->Status();
}

void ServiceLocator::Destroy() {
  // By index over the services present now: a Destroy that registers another service must not
  // invalidate the walk.
  const std::size_t count = registrationOrder.size();
  for (std::size_t i = 0; i < count; ++i) serviceDict.at(registrationOrder[i]).Destroy();
  booted = false;
}

void ServiceLocator::Clear() {
  // Both containers are emptied together, since an order entry without its map entry would make
  // Destroy throw.
  serviceDict.clear();
  registrationOrder.clear();
  firstRun = true;
  booted = false;
}

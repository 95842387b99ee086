#include "game/bootstrap/quenby_services.h"

#include "framework/persistence/orv_app.h"
#include "game/bootstrap/game_data_wiring.h"
#include "game/ui/game_data_context.h"
#include "game/worlds/world.h"
#include "framework/services/event_dispatcher.h"
#include "framework/services/service_locator.h"
#include "platform/app/engine.h"

bool QuenbyServices::isInitialized = false;
std::function<void()> QuenbyServices::_onComplete;

void QuenbyServices::Initialize(std::function<void()> onComplete) {
  if (isInitialized) return;
  _onComplete = std::move(onComplete);
  EventDispatcher::AddEventListener("InitializeComplete", EventDispatchAction(&QuenbyServices::InitOrvAppCallback),
                                    /*i_dispatchOnce=*/true);
  OrvApp::Init(platform::Engine::Current().Preferences());
}

void QuenbyServices::InitOrvAppCallback(const std::string&, const EventPayload&) {
  // The framework's start entry dispatches on every Init; the game's services register once.
  if (isInitialized || ServiceLocator::Instance().HasService<DataProvider>()) return;
  std::shared_ptr<IService> pools = GetPoolProvider();
  auto provider = GetDataProvider();
  auto boosts = std::make_shared<StackableService>();
  // The provider publishes balances from the moment it loads the player record, and the context
  // reads levels and boosts back while publishing them, so both directions are connected first.
  provider->SetDataContext(MakeGameDataPublisher(GameDataContext::Instance()));
  ConnectGameDataSources(GameDataContext::Instance(), *provider, *boosts, [] { return World::ActiveWorld(); });
  ServiceBatch batch{{ServiceKeyOf<DataProvider>(), provider}};
  // A missing or broken pool asset was logged by the loader; the game runs without effects.
  if (pools) batch.emplace_back(ServiceKeyOf<PoolProvider>(), pools);
  batch.emplace_back(ServiceKeyOf<StackableService>(), boosts);
  ServiceLocator::Instance().LoadServices(batch);
  SetupDependecies();
  isInitialized = true;
  if (_onComplete) _onComplete();
}

void QuenbyServices::SetupDependecies() {
  ServiceLocator::Instance().GetService<DataProvider>()->RegisterProvider(GetDB());
  GetStackableService()->RegisterProvider(GetDB());
}

std::shared_ptr<StackableService> QuenbyServices::GetStackableService() {
  return ServiceLocator::Instance().GetService<StackableService>();
}

std::shared_ptr<IPersistencyService> QuenbyServices::GetDB() {
  return ServiceLocator::Instance().GetService<IPersistencyService>();
}

std::shared_ptr<DataProvider> QuenbyServices::GetDataProvider() { return std::make_shared<DataProvider>(); }

std::shared_ptr<PoolProvider> QuenbyServices::GetPoolProvider() {
  return std::shared_ptr<PoolProvider>(PoolProvider::Load(platform::Engine::Current()));
}

void QuenbyServices::Reset() {
  ServiceLocator::Instance().Clear();
  OrvApp::Reset();
  EventDispatcher::RemoveAllEventListeners();
  isInitialized = false;
  _onComplete = nullptr;
}

void QuenbyServices::DeleteDataFromDevice() {
  if (isInitialized) GetDB()->DeleteAll();
  auto& store = platform::Engine::Current().Preferences();
  store.DeleteAll();
  store.Save();
}

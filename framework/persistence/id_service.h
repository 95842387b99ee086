#pragma once
// The identifiers under which the player is known: a device identifier of the system's own making
// and the identifiers of outside platform accounts, each stored under its kind:
// "orvdevice_id", "apple_gamecenter_id", "google_play_id", "amazon_id", "facebook_id".
//
// The service starts empty and not initialised; readIDs() makes the device identifier and
// initialises it, after which each account identifier can be assigned once and never replaced.
// The identifiers are personal data: none is ever logged. Only the device identifier is persisted,
// and only when a persistency service has been handed over (RegisterProvider): it is then stored
// under "sttg/id/idmap" and the same identifier comes back after a restart. Without one, every run
// makes a new device identifier.

#include <map>
#include <memory>
#include <string>

#include "framework/persistence/i_id_service.h"
#include "framework/persistence/i_persistency_service.h"
#include "framework/services/abstract_service.h"
#include "framework/services/guid_source.h"
#include "framework/services/i_has_op_dependency.h"

class IDService : public AbstractService, public IIDService, public IHasOPDependency<IPersistencyService> {
 public:
  // `guidSource` supplies the random identifier each device identifier is made from.
  explicit IDService(IdentifierSource guidSource = GuidSource::FromRandomDevice());

  void Awake() override {}
  void Start() override {}
  void Destroy() override {}

  void RegisterProvider(std::shared_ptr<IPersistencyService> provider) override;

  // Each getter throws std::out_of_range while its kind holds no identifier.
  const std::string& GetOrvDeviceID() const;
  const std::string& GetGameCenterID() const;
  const std::string& GetGooglePlayID() const;
  const std::string& GetAmazonID() const;
  const std::string& GetFacebookID() const;

  // False while not initialised, and when the kind already holds an identifier.
  bool AssignGameCenterID(std::string i_gameCenterID);
  bool AssignGooglePlayID(std::string i_googlePlayID);
  bool AssignAmazonID(std::string i_amazonID);
  bool AssignFacebookID(std::string i_facebookID);

  // Loads the stored device identifier, or makes a new one when none is stored (or the service has
  // none yet), publishes it in the application context under "ctx/idservice" / "orvdeviceid"
  // without replacing a value there (dropped while that context does not exist), stores it, and
  // initialises the service. Calling it again keeps the identifier it already holds.
  void readIDs();
  // 32 lower-case hexadecimal digits: the MD5 digest of "----" followed by a fresh random
  // identifier. Every call gives a new one.
  std::string generateOrvDeviceID();
  // Stores the device identifier under "sttg/id/idmap" when a persistency service is set.
  void persistIDMap();

  bool IsInitialized() const { return initialized; }

 private:
  bool assignID(const std::string& i_idType, std::string i_idValue);
  std::string storedDeviceID() const;

  std::map<std::string, std::string> idMap;
  bool initialized = false;
  std::shared_ptr<IPersistencyService> persistencyService;
  IdentifierSource guidSource;
};

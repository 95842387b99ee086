/*
 * Holds one identifier per kind in a single map and lets each kind be filled once. readIDs comes
 * first: it settles the device identifier, from the map, then the persistency store, then a fresh
 * digest, and only after it do the account setters accept a value. Those setters share assignID,
 * and the getters read the same map. The store is optional, and without it loading and saving
 * quietly do nothing.
 */
#include "framework/persistence/id_service.h"

#include <algorithm>
#include <memory>
#include <stdexcept>
#include <utility>

#include <nlohmann/json.hpp>

#include "framework/common/md5_tool.h"
#include "framework/persistence/id_service_consts.h"
#include "framework/services/context.h"

namespace {

constexpr const char* kOrvDeviceID = "orvdevice_id";
constexpr const char* kGameCenterID = "apple_gamecenter_id";
constexpr const char* kGooglePlayID = "google_play_id";
constexpr const char* kAmazonID = "amazon_id";
constexpr const char* kFacebookID = "facebook_id";
constexpr const char* kContextDeviceIDKey = "orvdeviceid";

// Accepts just the form generateOrvDeviceID makes: 32 characters of 0-9 and a-f. A 31-digit text
// or one with an upper-case "A" is refused.
bool IsDeviceID(const std::string& text) {
  return text.size() == 32 &&
         std::all_of(text.begin(), text.end(), [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); });
}

}  // namespace

// An empty source is replaced by the random one, so generateOrvDeviceID has something to call.
IDService::IDService(IdentifierSource source)
    : guidSource(source ? std::move(source) : IdentifierSource(GuidSource::FromRandomDevice())) {}

// Hand the provider over before readIDs. Afterwards it is too late to load: the identifier already
// held is kept, and the next readIDs or persistIDMap writes it over the stored one.
void IDService::RegisterProvider(std::shared_ptr<IPersistencyService> provider) {
  persistencyService = std::move(provider);
}

const std::string& IDService::GetOrvDeviceID() const { return idMap.at(kOrvDeviceID); }
const std::string& IDService::GetGameCenterID() const { return idMap.at(kGameCenterID); }
const std::string& IDService::GetGooglePlayID() const { return idMap.at(kGooglePlayID); }
const std::string& IDService::GetAmazonID() const { return idMap.at(kAmazonID); }
const std::string& IDService::GetFacebookID() const { return idMap.at(kFacebookID); }

bool IDService::AssignGameCenterID(std::string i_gameCenterID) { return assignID(kGameCenterID, std::move(i_gameCenterID)); }
bool IDService::AssignGooglePlayID(std::string i_googlePlayID) { return assignID(kGooglePlayID, std::move(i_googlePlayID)); }
bool IDService::AssignAmazonID(std::string i_amazonID) { return assignID(kAmazonID, std::move(i_amazonID)); }
bool IDService::AssignFacebookID(std::string i_facebookID) { return assignID(kFacebookID, std::move(i_facebookID)); }

bool IDService::assignID(const std::string& i_idType, std::string i_idValue) {
  if (!initialized) return false;
  auto found = idMap.find(i_idType);
  // An entry holding empty text still counts as free, so assigning an empty value does not use up
  // the kind's one assignment.
  if (found != idMap.end() && !found->second.empty()) return false;
  idMap[i_idType] = std::move(i_idValue);
  return true;
}

void IDService::readIDs() {
  // A reference into the map, so the assignments below fill the very entry that persistIDMap
  // reads.
  std::string& deviceID = idMap[kOrvDeviceID];
  if (deviceID.empty()) deviceID = storedDeviceID();
  if (deviceID.empty()) deviceID = generateOrvDeviceID();

  Talvora::Framework::Context::Context::GetInstance().PutData(IDServiceConsts::Context::NAME, kContextDeviceIDKey,
                                                              deviceID, false);
  // Set before the write to the store, so a listener called by that write can already assign
  // account identifiers.
  initialized = true;
  persistIDMap();
}

std::string IDService::generateOrvDeviceID() { return MD5Tool::CalculateMD5Hash("----" + guidSource()); }

void IDService::persistIDMap() {
  if (!persistencyService) return;
  auto found = idMap.find(kOrvDeviceID);
  if (found == idMap.end() || found->second.empty()) return;
  // Only the device identifier is kept: account identifiers come back from their platforms.
  const nlohmann::json stored = {{kOrvDeviceID, found->second}};
  persistencyService->SetString(std::string(IDServiceConsts::PERSISTENCY_ID_MAP), stored.dump(), true);
}

std::string IDService::storedDeviceID() const {
  if (!persistencyService) return {};
  const std::string text = persistencyService->GetString(std::string(IDServiceConsts::PERSISTENCY_ID_MAP), "");
  // Parsing with exceptions off: malformed text gives a discarded value, which fails the object
  // test and counts as nothing stored.
  const nlohmann::json stored = nlohmann::json::parse(text, nullptr, false);
  if (!stored.is_object()) return {};
  auto found = stored.find(kOrvDeviceID);
  if (found == stored.end() || !found->is_string()) return {};
  std::string deviceID = found->get<std::string>();
  // A malformed identifier is treated as absent, so readIDs makes a new one and overwrites it.
  return IsDeviceID(deviceID) ? deviceID : std::string();
}

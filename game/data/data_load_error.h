#pragma once
// DataLoadError: the game's shipped data cannot be used, so start-up cannot continue.
//
// Raised by DataProvider while it wakes (and while it loads the initial player record) for a
// document that is missing ("File not found: Data/gameConfig"), a folder that is missing
// ("Directory not found: Data/Levels"), text that is not JSON ("Data/gameConfig: line 3,
// column 9: ..."), JSON that does not fit the record ("Data/crate_data: root[2].crateType: ...")
// and content that fails validation (one "<document>: <member>: <detail>" line per error).
//
// It is never raised for the player's own stored record: a damaged save is kept aside and the
// game starts fresh (DataProvider::LoadPlayerData). The error leaves the service registry
// unchanged for the provider (a service whose Awake throws is not registered), so the start-up
// code catches it around the service registration, shows what() and ends the process with a
// non-zero status.

#include <stdexcept>
#include <string>
#include <utility>

class DataLoadError : public std::runtime_error {
 public:
  DataLoadError(std::string document, const std::string& message)
      : std::runtime_error(message), document_(std::move(document)) {}

  // The resource path (or folder) the message is about; empty when it covers several documents.
  const std::string& Document() const { return document_; }

 private:
  std::string document_;
};

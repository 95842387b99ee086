#pragma once
// A string-keyed map that keeps its entries in the order their keys were first written, so that
// enumerating the persistency cache (and therefore the order in which keys reach a back end) is
// deterministic. Replacing a value keeps the key's position. Look-ups are constant time.

#include <cstddef>
#include <list>
#include <string>
#include <unordered_map>
#include <utility>

template <typename V>
class InsertionOrderedMap {
 public:
  using Entry = std::pair<std::string, V>;

  InsertionOrderedMap() = default;
  InsertionOrderedMap(const InsertionOrderedMap&) = delete;
  InsertionOrderedMap& operator=(const InsertionOrderedMap&) = delete;
  InsertionOrderedMap(InsertionOrderedMap&&) noexcept = default;
  InsertionOrderedMap& operator=(InsertionOrderedMap&&) noexcept = default;

  const V* Find(const std::string& key) const {
    auto found = index.find(key);
    return found == index.end() ? nullptr : &found->second->second;
  }
  bool Contains(const std::string& key) const { return index.contains(key); }

  void Set(const std::string& key, V value) {
    auto found = index.find(key);
    if (found != index.end()) {
      found->second->second = std::move(value);
      return;
    }
    entries.emplace_back(key, std::move(value));
    index.emplace(key, std::prev(entries.end()));
  }

  bool Erase(const std::string& key) {
    auto found = index.find(key);
    if (found == index.end()) return false;
    entries.erase(found->second);
    index.erase(found);
    return true;
  }

  void Clear() {
    entries.clear();
    index.clear();
  }

  std::size_t Size() const { return entries.size(); }
  auto begin() const { return entries.begin(); }
  auto end() const { return entries.end(); }

 private:
  std::list<Entry> entries;
  std::unordered_map<std::string, typename std::list<Entry>::iterator> index;
};

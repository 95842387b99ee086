#pragma once
// ConcurrentQueue<T>: a first-in-first-out queue any thread may use; every operation holds the
// queue's own lock.
//
// Dequeue and Peek give nothing on an empty queue instead of failing: between threads, a Count
// checked first may no longer hold when the next call runs, so emptiness is reported by the call
// that takes the value.

#include <cstddef>
#include <mutex>
#include <optional>
#include <queue>
#include <span>
#include <utility>
#include <vector>

template <typename T>
class ConcurrentQueue {
 public:
  ConcurrentQueue() = default;
  explicit ConcurrentQueue(std::span<const T> initValues) {
    for (const T& value : initValues) queue.push(value);
  }
  ConcurrentQueue(const ConcurrentQueue&) = delete;
  ConcurrentQueue& operator=(const ConcurrentQueue&) = delete;

  // A queue holding `initValues` in order.
  static ConcurrentQueue InitFromArray(std::span<const T> initValues) { return ConcurrentQueue(initValues); }

  void Enqueue(T obj) {
    std::lock_guard hold(syncLock);
    queue.push(std::move(obj));
  }
  std::optional<T> Dequeue() {
    std::lock_guard hold(syncLock);
    if (queue.empty()) return std::nullopt;
    T front = std::move(queue.front());
    queue.pop();
    return front;
  }
  std::optional<T> Peek() const {
    std::lock_guard hold(syncLock);
    if (queue.empty()) return std::nullopt;
    return queue.front();
  }
  void Clear() {
    std::lock_guard hold(syncLock);
    queue = {};
  }
  std::size_t Count() const {
    std::lock_guard hold(syncLock);
    return queue.size();
  }
  // A snapshot in queue order; empty for an empty queue.
  std::vector<T> CopyToArray() const {
    std::lock_guard hold(syncLock);
    std::queue<T> copy = queue;
    std::vector<T> out;
    out.reserve(copy.size());
    while (!copy.empty()) {
      out.push_back(std::move(copy.front()));
      copy.pop();
    }
    return out;
  }

 private:
  std::queue<T> queue;
  mutable std::mutex syncLock;
};

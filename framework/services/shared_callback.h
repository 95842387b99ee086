#pragma once
// A callable with an identity. Copies of one SharedCallback compare equal to each other and to
// nothing else, so a listener list can find "the same callback" again, which std::function cannot.
// Wrapping the same lambda twice gives two different callbacks: keep the object you registered if
// you mean to remove it by callback later.

#include <concepts>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

template <typename Signature>
class SharedCallback;

template <typename R, typename... Args>
class SharedCallback<R(Args...)> {
 public:
  SharedCallback() = default;

  template <typename F>
    requires(!std::same_as<std::remove_cvref_t<F>, SharedCallback> && std::is_invocable_r_v<R, F&, Args...>)
  SharedCallback(F&& callable)  // NOLINT(google-explicit-constructor): a lambda is passed where a callback is expected
      : function(std::make_shared<const std::function<R(Args...)>>(std::forward<F>(callable))) {}

  // False when nothing callable is held (default-constructed, or made from an empty function).
  explicit operator bool() const { return function && *function; }

  R operator()(Args... args) const { return (*function)(std::forward<Args>(args)...); }

  friend bool operator==(const SharedCallback&, const SharedCallback&) = default;

 private:
  std::shared_ptr<const std::function<R(Args...)>> function;
};

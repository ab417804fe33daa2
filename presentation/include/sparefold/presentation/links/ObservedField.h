#pragma once

#include <functional>
#include <utility>

#include "sparefold/presentation/links/ObserverList.h"

namespace sparefold::presentation {

// A value whose observers are told each time it changes, and only then: storing a value equal to the
// stored one tells nobody.
template <class T>
class ObservedField {
 public:
  ObservedField() = default;
  explicit ObservedField(T initial) : value_(std::move(initial)) {}

  [[nodiscard]] const T& get() const { return value_; }

  void set(T value) {
    bool changed = !(value == value_);
    value_ = std::move(value);
    // After storing, so that an observer reads the new value.
    if (changed) observers_.notify();
  }

  [[nodiscard]] ObserverList::Observation observe(std::function<void()> observer) {
    return observers_.add(std::move(observer));
  }

 private:
  T value_{};
  ObserverList observers_;
};

}  // namespace sparefold::presentation

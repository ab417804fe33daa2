#pragma once

#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "sparefold/documents/preferences/PreferenceStoring.h"

namespace sparefold::documents {

// One desktop-side setting as the settings screens see it: the current value, taken from its store
// when the model is made, stored again on every change, and each change told to the observers.
template <class T>
class PreferenceModel {
 public:
  using Observer = std::function<void(const T&)>;

  explicit PreferenceModel(std::unique_ptr<PreferenceStoring<T>> store)
      : store_(std::move(store)), value_(store_->load()) {}

  [[nodiscard]] const T& value() const { return value_; }

  // Setting the value it already has is no change: nothing is stored and no observer is told.
  void set(T value) {
    if (value == value_) return;
    value_ = std::move(value);
    store_->store(value_);
    for (const Observer& observer : observers_) observer(value_);
  }

  void observe(Observer observer) { observers_.push_back(std::move(observer)); }

 private:
  std::unique_ptr<PreferenceStoring<T>> store_;
  T value_;
  std::vector<Observer> observers_;
};

}  // namespace sparefold::documents

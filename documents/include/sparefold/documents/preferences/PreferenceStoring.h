#pragma once

namespace sparefold::documents {

// What keeps one desktop-side setting between runs: the value it holds now, and storing a new one.
template <class T>
class PreferenceStoring {
 public:
  virtual ~PreferenceStoring() = default;
  [[nodiscard]] virtual T load() const = 0;
  virtual void store(const T& value) = 0;
};

}  // namespace sparefold::documents

#pragma once

#include <expected>
#include <string>
#include <vector>

#include "sparefold/documents/PersistedState.h"
#include "sparefold/json/EncodeError.h"
#include "sparefold/json/Value.h"

namespace sparefold::documents {

// The top-level keys of a state document that no field of the state holds (the desktop application's
// own, or a later version's), kept as they were read so that a rewritten document carries them in
// their place: each after the field that came before it. The first appearance of a repeated key is
// the one kept, as it is the one a reader reads.
class KeptKeys {
 public:
  // The keys of a native-form document, and of a host-form one (whose "trackingStartedAtEpochMillis"
  // stands where the native "trackingStartedAt" is written), that are not fields of the state.
  [[nodiscard]] static KeptKeys ofNative(const json::Value& document);
  [[nodiscard]] static KeptKeys ofHost(const json::Value& document);

  // `state` in the native form, these keys in their places.
  [[nodiscard]] std::expected<std::string, EncodeError> encode(const PersistedState& state) const;

  friend bool operator==(const KeptKeys&, const KeptKeys&) = default;

 private:
  [[nodiscard]] static KeptKeys of(const json::Value& document, bool hostForm);

  struct Key {
    std::string after;  // the field written before it; empty: before the first
    std::string name;
    std::string value;  // as read, written back by the JSON layer's copy
    friend bool operator==(const Key&, const Key&) = default;
  };

  std::vector<Key> keys_;
};

}  // namespace sparefold::documents

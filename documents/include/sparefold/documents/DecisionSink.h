#pragma once

#include "sparefold/ledger/Decision.h"

namespace sparefold::documents {

// Where a reading of the state document puts the ledger's decisions, one at a time in document order,
// so that a reader that needs only a digest of them never holds them all. A reading tries the native
// form and then the host form, and either may fail part-way: each attempt begins with `restart`, which
// drops whatever an earlier attempt handed over, and a reading that ends with neither form read
// restarts once more, so the sink is left empty.
class DecisionSink {
 public:
  DecisionSink() = default;
  DecisionSink(const DecisionSink&) = delete;
  DecisionSink& operator=(const DecisionSink&) = delete;
  virtual ~DecisionSink() = default;

  virtual void restart() = 0;
  virtual void take(Decision&& decision) = 0;
};

}  // namespace sparefold::documents

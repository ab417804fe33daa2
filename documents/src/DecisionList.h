#pragma once

#include <utility>
#include <vector>

#include "sparefold/documents/DecisionSink.h"

namespace sparefold::documents {

// The sink that keeps every decision in document order: what a reading of the whole ledger gathers.
class DecisionList final : public DecisionSink {
 public:
  void restart() override { decisions_.clear(); }
  void take(Decision&& decision) override { decisions_.push_back(std::move(decision)); }

  [[nodiscard]] std::vector<Decision> decisions() && { return std::move(decisions_); }

 private:
  std::vector<Decision> decisions_;
};

}  // namespace sparefold::documents

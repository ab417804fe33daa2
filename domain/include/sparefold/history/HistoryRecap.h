#pragma once

#include <cstdint>
#include <span>

#include "sparefold/ledger/Decision.h"
#include "sparefold/money/Money.h"

namespace sparefold {

// The whole history in three numbers, over the non-deleted decisions.
struct HistoryRecap {
  std::int64_t weekCount = 0;  // distinct stored week keys: one week stored under two first weekdays counts twice
  std::int64_t decisionCount = 0;
  Money totalKept;

  static const HistoryRecap empty;

  static HistoryRecap make(std::span<const Decision> from);

  friend bool operator==(const HistoryRecap&, const HistoryRecap&) = default;
};

inline constexpr HistoryRecap HistoryRecap::empty{};

}  // namespace sparefold

#pragma once

#include <array>
#include <expected>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "sparefold/app/LogADiffForm.h"
#include "sparefold/host/RecurringInput.h"
#include "sparefold/host/reports/ReportContext.h"
#include "sparefold/translation/Text.h"

namespace sparefold::app {

// What the Recurring Diffs page shows of a ledger: each recurring cost the user cut, what it keeps a
// period and how far it has run; and its changes, through the host's code for `sparefold recurring add`
// and `recurring end`.
struct RecurringModel {
  struct Row {
    std::string ruleId;
    std::string title;    // the rule's label, or "Recurring Diff" without one
    std::string kept;     // "$5.00 monthly"
    std::string periods;  // "3 of 12 periods" (in the user's language, as every text of the row)
    std::string status;   // "Active since 2026-01-01" or "Ended"
    bool active = true;
    // How a screen reader names the rule: its label and what it keeps.
    [[nodiscard]] std::string name() const { return title + ", " + kept; }
    friend bool operator==(const Row&, const Row&) = default;
  };

  // The periods a new rule may take, by the domain's name, with their captions (in English, shown in the
  // user's language).
  // TRANSLATORS: the period of a recurring Diff.
  static constexpr std::array<std::pair<std::string_view, const char*>, 3> periodUnits{
      {{"monthly", translation::translatable("Monthly")},
       {"weekly", translation::translatable("Weekly")},
       {"annual", translation::translatable("Annual")}}};

  std::vector<Row> rules = {};  // as the ledger holds them

  [[nodiscard]] static RecurringModel of(const host::ReportContext& context);

  using FieldError = LogADiffForm::FieldError;
  // The rule as added or ended, or the field refused with nothing written.
  [[nodiscard]] static std::expected<RecurringRule, FieldError> add(const LogADiffForm::Ledger& ledger,
                                                                    const host::RecurringInput& rule);
  [[nodiscard]] static std::expected<host::RecurringInput::Ended, FieldError> end(const LogADiffForm::Ledger& ledger,
                                                                                  const std::string& ruleId);
};

}  // namespace sparefold::app

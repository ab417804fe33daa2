// The files only sparefold itself reads back: its sync state, the schedule's marker, the feedback
// prompt's memory and the ledger's currency.
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "sparefold/documents/CurrencyFile.h"
#include "sparefold/documents/FeedbackFile.h"
#include "sparefold/documents/ScheduleMarker.h"
#include "sparefold/documents/SyncFile.h"
#include "sparefold/json/Parser.h"

namespace sparefold {
namespace {

TEST(SyncFile, WhatIsWrittenReadsBackWithItsCurrency) {
  const Goal bike =
      Goal::make({.id = "g1", .name = "Bike", .targetCents = Money{60000}, .allocatedCents = Money{1450}}).value();
  // An empty ledger, and one with a fraction of a second and a letter outside ASCII, so that a
  // loss of either would show; .25 is exact in binary.
  const SyncedLedger ledgers[] = {
      SyncedLedger{},
      SyncedLedger{.goals = {LedgerEntry<Goal>{
                       .id = "g1", .updatedAt = Instant{763700000.25}, .updatedBy = "Mäc", .record = bike}}},
  };
  for (const SyncedLedger& ledger : ledgers) {
    auto written = documents::SyncFile::write(ledger, "JPY");
    ASSERT_TRUE(written.has_value());
    EXPECT_TRUE(written->starts_with(R"({"currency":"JPY",)")) << *written;
    EXPECT_EQ(documents::SyncFile::read(*written), (documents::SyncFile{.ledger = ledger, .currency = "JPY"}));
  }
  // Encoding the ledger alone gives a document without a currency, which reads as nullopt instead
  // of failing.
  auto older = documents::SyncFile::read(json::encode(ledgers[1]).value());
  ASSERT_TRUE(older.has_value()) << "a file written before the currency was kept";
  EXPECT_EQ(*older, (documents::SyncFile{.ledger = ledgers[1], .currency = std::nullopt}));
  // A currency of the wrong type fails the file, unlike a missing one.
  EXPECT_FALSE(documents::SyncFile::read(R"({"currency":7,"decisions":[],"goals":[],"allocations":[],"plans":[]})"));
}

// The merge goes by the envelopes' ids: a file whose envelope names another record than it holds, or
// that holds one record twice, would bring that record in twice, and is refused at its first such
// envelope.
TEST(SyncFile, EveryEnvelopeHoldsItsOwnRecordAndEachRecordOnce) {
  auto goal = [](const char* id) {
    return Goal::make({.id = id, .name = "Bike", .targetCents = Money{60000}, .allocatedCents = Money{0}}).value();
  };
  // Takes the envelope's id and the record's id apart, so that a mismatch can be made on purpose.
  auto entry = [&](const char* envelope, const char* record) {
    return LedgerEntry<Goal>{.id = envelope, .updatedAt = Instant{763700000}, .updatedBy = "w", .record = goal(record)};
  };
  struct Case {
    std::vector<LedgerEntry<Goal>> goals;
    std::optional<std::string> refusal;  // the message, or nothing when the file reads
  };
  // In the second case both envelopes differ from their record x, and the first is reported as a
  // mismatch before the repetition at index 1 is reached. The fourth has matching envelopes, so
  // its repetition is what is reported. In the last, the newline in the id appears in the message
  // as a backslash and an n.
  const Case cases[] = {
      {{entry("g1", "g1"), entry("g2", "g2")}, std::nullopt},
      {{entry("a", "x"), entry("b", "x")}, R"(goals[0]: envelope "a" holds goal "x")"},
      {{entry("g1", "g1"), entry("b", "x")}, R"(goals[1]: envelope "b" holds goal "x")"},
      {{entry("x", "x"), entry("x", "x")}, R"(goals[1]: goal "x" comes twice)"},
      {{entry("x\n", "x")}, R"(goals[0]: envelope "x\n" holds goal "x")"},
  };
  for (const Case& c : cases) {
    // Writing does not check the ids, so a file that breaks the rule can be made here for reading
    // to refuse.
    auto read = documents::SyncFile::read(documents::SyncFile::write(SyncedLedger{.goals = c.goals}, "EUR").value());
    EXPECT_EQ(read ? std::nullopt : std::optional(read.error().message()), c.refusal);
  }
}

// Only whether the marker is there counts; what it holds says so to whoever opens it.
TEST(ScheduleMarker, HoldsAnObjectSayingNotificationsAreOn) {
  using Flags = std::map<std::string, bool, std::less<>>;
  // Decoding into a map compares the content without regard to spacing, while a further key would
  // fail the test.
  EXPECT_EQ(json::decode<Flags>(documents::ScheduleMarker::contents), (Flags{{"on", true}}));
}

TEST(FeedbackFile, WhatIsWrittenReadsBackTheSame) {
  // One state has only its installation time, the other sets further times, counts and flags as
  // well, so default and set fields are both covered.
  const FeedbackPromptState states[] = {
      {.installedAt = Instant{757382400}},
      {.installedAt = Instant{757382400},
       .askCount = 2,
       .lastAskAt = Instant{758000000},
       .priorAskAt = Instant{757900000},
       .noThanksCount = 1,
       .lastNoThanksAt = Instant{758000000},
       .lastSentAt = Instant{758100000},
       .pushSentEver = true,
       .eligibleSince = Instant{757500000},
       .retryPending = true},
  };
  for (const FeedbackPromptState& state : states) {
    auto written = documents::FeedbackFile::encode(state);
    ASSERT_TRUE(written.has_value());
    EXPECT_EQ(documents::FeedbackFile::parse(*written), state) << *written;
  }
  EXPECT_FALSE(documents::FeedbackFile::parse(R"({"askCount": "three"})"));
}

TEST(CurrencyFile, WhatIsWrittenReadsBackAndOnlyTextValuesWithACodeRead) {
  const documents::CurrencyFile yen{.code = "JPY"};
  EXPECT_EQ(yen.encode(), R"({"code":"JPY"})");
  EXPECT_EQ(documents::CurrencyFile::parse(yen.encode().value()), yen);

  struct Case {
    std::string bytes;
    std::optional<documents::CurrencyFile> read;
  };
  // The code is taken as written, lower case included, and a repeated key gives its first value.
  // Another key is accepted if its value is text: the note passes, while the number under since
  // refuses the file although its code is fine.
  const Case cases[] = {
      {R"({"code": "usd", "note": "kept by hand"})", documents::CurrencyFile{"usd"}},
      {R"({"code": "EUR", "code": "JPY"})", documents::CurrencyFile{"EUR"}},
      {R"({"code": 7})", std::nullopt},
      {R"({"code": "JPY", "since": 2026})", std::nullopt},
      {R"({"currency": "JPY"})", std::nullopt},
      {R"(["JPY"])", std::nullopt},
      {"", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(documents::CurrencyFile::parse(c.bytes), c.read) << c.bytes;
}

}  // namespace
}  // namespace sparefold

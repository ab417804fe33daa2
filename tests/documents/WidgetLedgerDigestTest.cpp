// The widgets digest the ledger as it is read, never holding every decision: these tests hold that
// reading to the whole one, document by document, valid or not.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "LedgerGenerator.h"
#include "sparefold/documents/DecisionSink.h"
#include "sparefold/documents/StateDocument.h"
#include "sparefold/documents/WidgetLedger.h"
#include "sparefold/json/Writer.h"
#include "sparefold/totals/LedgerIndex.h"
#include "tests/documents/StateTestSupport.h"
#include "tests/support/CalendarTestSupport.h"

namespace sparefold {
namespace {

using testing::calendar;
using testing::stateFixture;

// Keeps what it is handed, as a reader of the whole ledger would, and counts the restarts.
class RecordingSink final : public documents::DecisionSink {
 public:
  // Each attempt at reading starts from an empty list, so a failed attempt's decisions can't mix
  // with the next one's. The counter isn't reset, because the tests compare the number of attempts
  // over a whole decode.
  void restart() override {
    decisions.clear();
    ++restarts;
  }
  void take(Decision&& decision) override { decisions.push_back(std::move(decision)); }

  std::vector<Decision> decisions;
  int restarts = 0;
};

// Changes only the final occurrence, so a reader has already handed over the earlier decisions
// when it reaches the bad one. A missing pattern throws: otherwise a changed fixture would leave
// the document intact and its test case would pass without testing anything.
std::string replacedLast(std::string text, const std::string& from, const std::string& to) {
  const auto at = text.rfind(from);
  if (at == std::string::npos) throw std::invalid_argument("no " + from);
  return text.replace(at, from.size(), to);
}

// The counterpart of replacedLast() for damage near the start or in the middle. It throws on a
// missing pattern for the same reason.
std::string replacedFirst(std::string text, const std::string& from, const std::string& to) {
  const auto at = text.find(from);
  if (at == std::string::npos) throw std::invalid_argument("no " + from);
  return text.replace(at, from.size(), to);
}

// A generated ledger of `count` decisions in the native form: several calendars, with their week keys
// under both first weekdays, and a few deleted decisions.
std::string generated(std::int64_t count) {
  // Only the decisions are filled in, so the goals, plans and the rest are encoded with their
  // defaults.
  documents::PersistedState state;
  state.decisions = LedgerGenerator::decisions(count);
  return json::encode(state).value();
}

struct Document {
  std::string name;
  std::string text;
};

// Documents of every kind the reader meets: both forms whole, each failing part-way through its
// decisions (after some were handed over), failing in a way that the other form then reads, failing
// both, and texts that are no document at all.
std::vector<Document> documentsOfEveryKind() {
  const std::string native = stateFixture("native-state.json");
  const std::string host = stateFixture("host-state.json");
  const std::string ledger = generated(1500);
  // The edits keep the text well-formed JSON, so it is the decoding that fails and not the parser.
  // An inserted x turns a day such as "2026-12-15" into "x2026-12-15". 18446744073709551616 is 2
  // to the 64th, one more than an unsigned 64-bit number holds, and the "x": after it takes the
  // old amount as the value of a further member. Patterns for the fixtures have a space after the
  // colon, those for the generated ledger have none, as the writer leaves it out.
  return {
      {"the native fixture", native},
      {"the host fixture", host},
      {"a generated ledger", ledger},
      {"the native fixture, its last decision's day unreadable",
       replacedLast(native, R"("dayKey": ")", R"("dayKey": "x)")},
      {"the host fixture, its last decision's day unreadable", replacedLast(host, R"("dayKey": ")", R"("dayKey": "x)")},
      {"the host fixture, its last decision's kind null",
       replacedLast(host, R"("kind": "swapped")", R"("kind": null)")},
      {"the native fixture, its goals unreadable", replacedFirst(native, R"("status": ")", R"("status": "x)")},
      {"the host fixture, an allocation unreadable", replacedLast(host, R"("mode": ")", R"("mode": "x)")},
      {"the native fixture, a plan unreadable", replacedLast(native, R"("checkInAt": )", R"("checkInAt": "x", "y": )")},
      {"a generated ledger, its last decision unreadable", replacedLast(ledger, R"("kind":")", R"("kind":"neither)")},
      {"a generated ledger, a decision in the middle unreadable",
       replacedFirst(ledger, R"("monthKey":"2023-)", R"("monthKey":"2023-13)")},
      {"a generated ledger, an amount beyond 64 bits",
       replacedLast(ledger, R"("diffCents":{"cents":)", R"("diffCents":{"cents":18446744073709551616,"x":)")},
      {"decisions not a list", R"({"decisions":{"a":[]},"goals":[]})"},
      {"a generated ledger, a later decision a number", replacedLast(ledger, R"(],"goals")", R"(,7],"goals")")},
      {"an empty ledger", R"({"decisions":[]})"},
      {"decisions null", R"({"decisions":null,"goals":[]})"},
      {"an empty object", "{}"},
      {"a list", "[1,2]"},
      {"not JSON", R"({"decisions":[)"},
      {"nothing", ""},
  };
}

// Instants across the generated years and the fixtures' December, and both kinds of week.
std::vector<Instant> nowsAcross(const std::vector<Decision>& ledger) {
  // Two fixed instants come first, then one hour after every 211th decision. A ledger of 1500
  // gives the indexes 0, 211 and so on up to 1477, so eight more and ten in all. An empty ledger
  // still gives the two fixed ones.
  std::vector<Instant> nows{testing::utc(2026, 12, 15, 12), testing::utc(2026, 11, 18, 7)};
  for (std::size_t index = 0; index < ledger.size(); index += 211) nows.push_back(ledger[index].occurredAt() + 3600);
  return nows;
}

const std::vector<UserCalendar>& calendars() {
  // Built on first use and then shared, so the returned reference stays valid. The order matters
  // to the folder tests, which take the first one, London with weeks from Monday.
  static const std::vector<UserCalendar> both{calendar("Europe/London", Weekday::monday),
                                              calendar("America/New_York", Weekday::sunday)};
  return both;
}

// Decodes each document twice, once into a sink and once whole, and holds the two results
// together. For a document that can't be read the test doesn't say what the result is, only that
// both ways give the same.
TEST(WidgetLedgerDigest, HandsOverExactlyTheDecisionsOfTheWholeReading) {
  for (const Document& document : documentsOfEveryKind()) {
    RecordingSink sink;
    const documents::PersistedState digested = documents::StateDocument::decode(document.text, sink);
    documents::PersistedState whole = documents::StateDocument::decode(document.text);
    EXPECT_EQ(sink.decisions, whole.decisions) << document.name;
    EXPECT_TRUE(digested.decisions.empty()) << document.name;
    // The decisions have been compared by now. With them cleared, one comparison covers everything
    // else in the state, and a field added later is included without a change here.
    whole.decisions.clear();
    EXPECT_EQ(digested, whole) << document.name;
  }
}

// Pins how often the sink is told to start again, which tells how many forms were tried. A broken
// host document gives three: one before the native attempt, one before the host attempt, and a
// last one that throws away what the host attempt had handed over.
TEST(WidgetLedgerDigest, AReadingThatFailsPartWayLeavesNothingOfIt) {
  struct Case {
    const char* name;
    std::string text;
    int restarts;
  };
  const std::string host = stateFixture("host-state.json");
  const std::string brokenHost = replacedLast(host, R"("dayKey": ")", R"("dayKey": "x)");
  const Case cases[] = {
      {"native: one attempt", stateFixture("native-state.json"), 1},
      {"host: the native attempt, then the host", host, 2},
      {"neither: both attempts and the last restart", brokenHost, 3},
      {"not JSON: no attempt", "{", 0},
  };
  for (const Case& c : cases) {
    RecordingSink sink;
    (void)documents::StateDocument::decode(c.text, sink);
    EXPECT_EQ(sink.restarts, c.restarts) << c.name;
  }
  // A fresh sink, so that an empty list can only come from the restarts within this one decode.
  RecordingSink sink;
  (void)documents::StateDocument::decode(brokenHost, sink);
  EXPECT_TRUE(sink.decisions.empty()) << "18 decisions were handed over twice before the last failed";
}

// Runs 20 documents under 2 calendars at 10 instants, 400 comparisons. decode() must give the same
// snapshot while streaming as snapshot() gives from a fully decoded state, also when the document
// is unreadable.
TEST(WidgetLedgerDigest, EqualsTheSnapshotOfTheWholeState) {
  const std::vector<Instant> nows = nowsAcross(LedgerGenerator::decisions(1500));
  for (const Document& document : documentsOfEveryKind()) {
    for (const UserCalendar& userCalendar : calendars()) {
      for (Instant now : nows) {
        const documents::WidgetLedger::Snapshot digested =
            documents::WidgetLedger::decode(document.text, {}, now, userCalendar);
        EXPECT_EQ(digested, documents::WidgetLedger::snapshot(documents::StateDocument::decode(document.text), {}, now,
                                                              userCalendar))
            << document.name << " at " << now.secondsSinceReferenceDate;
      }
    }
  }
}

// The digest against the ledger index and a plain sort of the whole ledger: the week's total with its
// strays, and the three newest kept decisions, ties in document order.
TEST(WidgetLedgerDigest, AgreesWithTheIndexAndASortOfTheWholeLedger) {
  // The ledger and the text come from separate calls of the generator with the same count. The
  // comparison relies on both calls giving the same decisions.
  const std::vector<Decision> ledger = LedgerGenerator::decisions(1500);
  const std::string text = generated(1500);
  std::vector<Decision> newestFirst;
  std::ranges::copy_if(ledger, std::back_inserter(newestFirst), [](const Decision& each) { return !each.isDeleted(); });
  // The sort must be stable: two decisions at one instant keep their document order, which is the
  // order the digest has to give.
  std::ranges::stable_sort(newestFirst, std::ranges::greater{}, &Decision::occurredAt);
  // The lower of three and the size keeps the start of the erased range within the vector, even
  // when fewer than three decisions are kept.
  newestFirst.erase(newestFirst.begin() + std::min<std::ptrdiff_t>(3, std::ssize(newestFirst)), newestFirst.end());
  const LedgerIndex index(ledger);
  bool sawStrays = false;
  for (const UserCalendar& userCalendar : calendars()) {
    for (Instant now : nowsAcross(ledger)) {
      const documents::WidgetLedger::Snapshot digested = documents::WidgetLedger::decode(text, {}, now, userCalendar);
      EXPECT_EQ(digested.currentWeek, index.thisWeek(now, userCalendar)) << now.secondsSinceReferenceDate;
      EXPECT_EQ(digested.recentDiffs, newestFirst);
      // Strays are seen as a difference between the week's total and the plain total under the
      // same key. One such week among all the calendars and instants is enough.
      sawStrays = sawStrays || index.thisWeek(now, userCalendar) != index.total(digested.currentWeek.key);
    }
  }
  EXPECT_TRUE(sawStrays) << "no week of these held a stray, so the strays went untested";
}

// Gives each test a folder of its own under the system's temporary directory. The process id and
// the test's name are part of the path, so tests running at the same time don't share one.
class WidgetLedgerDigestFolder : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ =
        std::filesystem::temp_directory_path() / ("widget-digest-" + std::to_string(::getpid()) + "-" +
                                                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // Process ids are reused, so a folder left by a run that was cut short may still be there and
    // has to go first.
    std::filesystem::remove_all(folder_);
    std::filesystem::create_directories(folder_);
  }
  void TearDown() override { std::filesystem::remove_all(folder_); }

  [[nodiscard]] std::filesystem::path document() const { return folder_ / documents::StateDocument::fileName; }

  // Compares load(), which digests, with a snapshot of the state that read() takes from the same
  // folder. Both read the disk for themselves, so the folder must not change between them.
  void expectSameAsTheWholeReading(const char* name) const {
    const UserCalendar& userCalendar = calendars().front();
    const Instant now = testing::utc(2026, 12, 15, 12);
    EXPECT_EQ(documents::WidgetLedger::load(folder_, {}, now, userCalendar),
              documents::WidgetLedger::snapshot(documents::StateDocument::read(folder_), {}, now, userCalendar))
        << name;
  }

  std::filesystem::path folder_;
};

TEST_F(WidgetLedgerDigestFolder, ReadsTheFolderByTheSameRules) {
  expectSameAsTheWholeReading("no document");
  // The stream is a temporary and closes at the end of this statement, so the whole text is on
  // disk before the folder is read.
  std::ofstream(document(), std::ios::binary) << stateFixture("host-state.json");
  expectSameAsTheWholeReading("the host fixture");
  // Each kind of entry takes the same path, so the previous one must be removed: mkfifo() and the
  // creation of a folder need the name to be free.
  std::filesystem::remove(document());
  // Nothing ever writes to this FIFO. An ordinary blocking open for reading would wait for a
  // writer, so a reader that opens whatever it finds would hang here and not merely fail.
  ASSERT_EQ(mkfifo(document().c_str(), 0600), 0);
  expectSameAsTheWholeReading("a FIFO");
  std::filesystem::remove(document());
  std::filesystem::create_directory(document());
  expectSameAsTheWholeReading("a folder");
}

}  // namespace
}  // namespace sparefold

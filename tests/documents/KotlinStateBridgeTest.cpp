/*
 * Pins down how state documents in the host form become the ledger's native form. There are two
 * routes: the bridge rewrites the document as native JSON text, which PersistedState then reads,
 * or it builds the state straight from the parsed value. The first tests fix the rewriting record
 * by record and then for whole documents, including which documents are refused. The last one
 * varies host records key by key and requires both routes to agree, so a change to one route's
 * rules has to be made in the other as well.
 */
#include "sparefold/documents/KotlinStateBridge.h"

#include <gtest/gtest.h>

#include <array>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

#include "sparefold/documents/PersistedState.h"
#include "sparefold/documents/StateDocument.h"
#include "sparefold/json/Parser.h"
#include "sparefold/json/Writer.h"
#include "tests/documents/StateTestSupport.h"

namespace sparefold {
namespace {

using testing::stateFixture;

// The native object one host record converts into, as text.
template <class Convert>
std::string converted(std::string_view host, Convert convert) {
  // A failure comes back as a text that no expected object equals, so the calling test fails with
  // a readable mismatch instead of reading an empty result.
  json::Parser parser;
  auto value = parser.parse(host);
  if (!value) return "not JSON";
  json::Writer native;
  convert(*value, native);
  return std::move(native).finish().value_or("not writable");
}

// These three give each record's conversion the same text-to-text shape, so a case is just a pair
// of JSON strings.
std::string decision(std::string_view host) { return converted(host, documents::KotlinStateBridge::decision); }
std::string goal(std::string_view host) { return converted(host, documents::KotlinStateBridge::goal); }
std::string plan(std::string_view host) { return converted(host, documents::KotlinStateBridge::plan); }

// A fraction is cut toward zero (12.9 gives 12, -3.7 gives -3), a number outside the 64-bit range
// stops at the nearest end, and anything that is not a number counts as 0, even a number in
// quotes.
TEST(KotlinStateBridge, AmountConversion) {
  constexpr std::int64_t largest = std::numeric_limits<std::int64_t>::max();
  constexpr std::int64_t smallest = std::numeric_limits<std::int64_t>::min();
  struct Case {
    const char* host;  // nullptr: missing
    std::int64_t cents;
  };
  const Case cases[] = {
      {"1250", 1250},
      {"12.9", 12},
      {"-3.7", -3},
      {"\"500\"", 0},
      {nullptr, 0},
      {"null", 0},
      {"[5]", 0},
      {"{\"cents\":5}", 0},
      {"true", 0},
      {"9007199254740993", 9007199254740993},  // beyond a double's exact integers: kept exact
      {"-9223372036854775808", smallest},
      {"9223372036854775807", largest},
      {"9223372036854775808", largest},  // just beyond the range, as an unsigned literal
      {"1e30", largest},
      {"-1e30", smallest},
      {"123456789012345678901234567890", largest},
  };
  for (const Case& c : cases) {
    json::Parser parser;
    std::optional<json::Value> value;
    // A null host leaves the optional empty, which is a missing key, while the text "null" gives a
    // value that holds JSON null. The parse result is used unchecked, so each host text in the
    // table must be valid JSON.
    if (c.host) value = *parser.parse(c.host);
    EXPECT_EQ(documents::KotlinStateBridge::money(value), Money{c.cents}) << (c.host ? c.host : "missing");
  }
}

TEST(KotlinStateBridge, DecisionConversion) {
  // Times go from milliseconds since 1970 to seconds since 2001, which are 978307200 seconds
  // apart: 1718000000000 / 1000 - 978307200 = 739692800. The three week fields fold into one
  // weekKey, null fields are left out, and keys the native form does not know, such as
  // createdOnDevice and the option's extra, are dropped.
  EXPECT_EQ(decision(R"({"occurredAtEpochMillis":1718000000000,"id":"d1","dayKey":"2024-06-10","weekYear":2024,)"
                     R"("weekOfYear":24,"weekFirstWeekday":2,"monthKey":"2024-06","kind":"swapped","label":"Jacket",)"
                     R"("categoryKey":"shopping","baselineCents":1250,"actualCents":500,"diffCents":750,)"
                     R"("baselineSource":"alternativeOption","actualSource":"userEntry","confidence":"likely",)"
                     R"("note":"x","options":[{"role":"considered","label":"Jacket","amountCents":1250,"extra":1},)"
                     R"({"role":"chosen","label":null,"amountCents":500}],"recurringRuleId":null,)"
                     R"("deletedAtEpochMillis":null,"createdOnDevice":"desktop"})"),
            R"({"id":"d1","occurredAt":739692800.0,"dayKey":"2024-06-10",)"
            R"("weekKey":{"isoYear":2024,"isoWeek":24,"firstWeekday":2},"monthKey":"2024-06","kind":"swapped",)"
            R"("label":"Jacket","categoryKey":"shopping","baselineCents":{"cents":1250},"actualCents":{"cents":500},)"
            R"("diffCents":{"cents":750},"baselineSource":"alternativeOption","actualSource":"userEntry",)"
            R"("confidence":"likely","note":"x","options":[{"role":"considered","label":"Jacket","amountCents":)"
            R"({"cents":1250}},{"role":"chosen","amountCents":{"cents":500}}]})");
}

// What a host decision's missing, null or odd fields become: the week fields' defaults, a deletion at
// 1970 for a deletion time that is not a number, values of the wrong type copied as they are.
TEST(KotlinStateBridge, DecisionFieldsThatAreMissingOrOdd) {
  struct Case {
    const char* host;
    const char* native;
  };
  // Time 0 lands on -978307200.0, and so does a time that is not a number. An options list holding
  // a non-object becomes empty, while an empty object in it is kept as an option with an empty
  // role and amount 0. In the last case the native names occurredAt, weekKey and deletedAt are
  // present in the host record and have no effect.
  const Case cases[] = {
      {R"({"occurredAtEpochMillis":0})",
       R"({"occurredAt":-978307200.0,"weekKey":{"isoYear":0,"isoWeek":0,"firstWeekday":1},"baselineCents":{"cents":0},)"
       R"("actualCents":{"cents":0},"diffCents":{"cents":0},"options":[]})"},
      {R"({"occurredAtEpochMillis":"soon","deletedAtEpochMillis":"yesterday"})",
       R"({"occurredAt":-978307200.0,"weekKey":{"isoYear":0,"isoWeek":0,"firstWeekday":1},"baselineCents":{"cents":0},)"
       R"("actualCents":{"cents":0},"diffCents":{"cents":0},"options":[],"deletedAt":-978307200.0})"},
      {R"({"occurredAtEpochMillis":1718000000500,"weekYear":"2024","weekOfYear":null,"kind":7,"options":[1]})",
       R"({"occurredAt":739692800.5,"weekKey":{"isoYear":"2024","isoWeek":null,"firstWeekday":1},"kind":7,)"
       R"("baselineCents":{"cents":0},"actualCents":{"cents":0},"diffCents":{"cents":0},"options":[]})"},
      {R"({"occurredAtEpochMillis":1,"options":[{}],"deletedAtEpochMillis":1718000000000})",
       R"({"occurredAt":-978307199.999,"weekKey":{"isoYear":0,"isoWeek":0,"firstWeekday":1},"baselineCents":{"cents":0},)"
       R"("actualCents":{"cents":0},"diffCents":{"cents":0},"options":[{"role":"","amountCents":{"cents":0}}],)"
       R"("deletedAt":739692800.0})"},
      {R"({"occurredAtEpochMillis":1,"options":{"role":"chosen"},"occurredAt":5,"weekKey":{},"deletedAt":3})",
       R"({"occurredAt":-978307199.999,"weekKey":{"isoYear":0,"isoWeek":0,"firstWeekday":1},"baselineCents":{"cents":0},)"
       R"("actualCents":{"cents":0},"diffCents":{"cents":0},"options":[]})"},
  };
  for (const Case& c : cases) EXPECT_EQ(decision(c.host), c.native) << c.host;
}

TEST(KotlinStateBridge, GoalConversion) {
  // The allocated amount follows the same rule as other amounts, so 44149.9 becomes 44149, and the
  // unknown key x inside the weekly plan is dropped.
  EXPECT_EQ(
      goal(R"({"id":"g1","name":"Kyoto","targetCents":320000,"allocatedCents":44149.9,"photoRef":"GoalPhotos/k.jpg",)"
           R"("targetDateEpochMillis":1718000000000,"status":"active","photoTextColor":"dark",)"
           R"("weeklyPlan":{"stepCents":2500,"order":"startSmall","startedAtEpochMillis":1718000000000,"x":1}})"),
      R"({"id":"g1","name":"Kyoto","targetCents":{"cents":320000},"allocatedCents":{"cents":44149},)"
      R"("photoRef":"GoalPhotos/k.jpg","targetDate":739692800.0,"status":"active","photoTextColor":"dark",)"
      R"("weeklyPlan":{"stepCents":{"cents":2500},"order":"startSmall","startedAt":739692800.0}})");
  // A null target date is left out rather than set to 1970, and a weekly plan that is not an
  // object is left out whole.
  EXPECT_EQ(goal(R"({"id":"g1","targetDateEpochMillis":null,"weeklyPlan":[1],"photoRef":null})"),
            R"({"id":"g1","targetCents":{"cents":0},"allocatedCents":{"cents":0}})");
  // An empty object still counts as a weekly plan: it gets a step of 0 and a start at 1970, but no
  // order, since there is nothing to copy.
  EXPECT_EQ(goal(R"({"weeklyPlan":{}})"), R"({"targetCents":{"cents":0},"allocatedCents":{"cents":0},)"
                                          R"("weeklyPlan":{"stepCents":{"cents":0},"startedAt":-978307200.0}})");
}

// A host plan carries only its id, label, amount, times and decision: kind, category, goal and
// recurrence never reach the native plan.
TEST(KotlinStateBridge, PlanConversion) {
  // The two deadlines are a day apart in both forms: 86400000 milliseconds in the host's,
  // 739779200 - 739692800 = 86400 seconds in the native one.
  EXPECT_EQ(plan(R"({"id":"p1","label":"Boots","plannedCents":15900,"checkInAtMillis":1718000000000,)"
                 R"("expiresAtMillis":1718086400000,"answeredAtMillis":null,"decisionId":"d1","kind":"thinking",)"
                 R"("categoryKey":"shopping","goalId":"g1","recurrence":{"frequency":"weekly"},"templateId":"t"})"),
            R"({"id":"p1","label":"Boots","plannedCents":{"cents":15900},"checkInAt":739692800.0,)"
            R"("expiresAt":739779200.0,"decisionId":"d1"})");
  // The check-in and expiry times are written even when missing, as 1970. The answer time is
  // written only when present and not null, so false yields 1970 here, while the null in the case
  // above yields no key.
  EXPECT_EQ(plan(R"({"answeredAtMillis":false})"),
            R"({"plannedCents":{"cents":0},"checkInAt":-978307200.0,"expiresAt":-978307200.0,)"
            R"("answeredAt":-978307200.0})");
}

TEST(KotlinStateBridge, CopyTakesPresentValuesUnchanged) {
  json::Parser parser;
  // The repeated key a tests which of two values wins: the first. The largest unsigned 64-bit
  // number must come through exactly, and 1.50 keeps its value but not its spelling.
  auto host = parser.parse(R"({"a":1.50,"b":null,"c":{"d":[true,"x",-2,18446744073709551615]},"a":"second"})");
  ASSERT_TRUE(host);
  json::Writer native;
  {
    // The block ends the object writer's life before finish() takes the text. Output follows the
    // order of the key list, not that of the host object, and skips b, which is null, as well as
    // the missing key.
    json::ObjectWriter object = native.object();
    const std::array<std::string_view, 4> keys{"c", "b", "missing", "a"};
    documents::KotlinStateBridge::copy(keys, *host, object);
  }
  EXPECT_EQ(std::move(native).finish(), R"({"c":{"d":[true,"x",-2,18446744073709551615]},"a":1.5})");
}

// Which documents are taken for the host form, and what comes of them.
TEST(KotlinStateBridge, RecognisesTheHostForm) {
  struct Case {
    const char* name;
    const char* document;
    const char* native;  // nullptr: not recognised
  };
  // To be recognised, a document needs a decisions array in which each element is an object with
  // the key occurredAtEpochMillis, and it must not have the native key trackingStartedAt. The
  // time's value does not matter, so null is accepted and read as 1970. An empty array passes too.
  // One wrong element empties the whole list of goals, as [{},1] shows, but among the decisions it
  // makes the document unrecognised.
  const Case cases[] = {
      {"not JSON", "{\"decisions\":", nullptr},
      {"not an object", "[]", nullptr},
      {"an empty object", "{}", nullptr},
      {"no decisions", R"({"goals":[]})", nullptr},
      {"decisions not an array", R"({"decisions":{}})", nullptr},
      {"a decision that is not an object", R"({"decisions":[{"occurredAtEpochMillis":1},2]})", nullptr},
      {"an empty decision", R"({"decisions":[{}]})", nullptr},
      {"a decision without its time", R"({"decisions":[{"occurredAtEpochMillis":1},{"id":"d2"}]})", nullptr},
      {"a native tracking start, even null", R"({"decisions":[],"trackingStartedAt":null})", nullptr},
      {"no decisions yet, the rest comes through",
       R"({"decisions":[],"goals":[{"id":"g1"}],"allocations":[{"amountCents":5,"goalId":"g1","decisionId":null}],)"
       R"("plans":[{"id":"p1"}],"trackingStartedAtEpochMillis":1718000000000,"reminderSchedule":{},"recurringRules":[],)"
       R"("lastGeneratedKeys":{"a":"b"}})",
       R"({"decisions":[],"goals":[{"id":"g1","targetCents":{"cents":0},"allocatedCents":{"cents":0}}],)"
       R"("allocations":[{"goalId":"g1","amountCents":{"cents":5}}],"plans":[{"id":"p1","plannedCents":{"cents":0},)"
       R"("checkInAt":-978307200.0,"expiresAt":-978307200.0}],"trackingStartedAt":739692800.0})"},
      {"lists that are not all objects are empty; a tracking start that is not a number is left out",
       R"({"decisions":[{"occurredAtEpochMillis":null}],"goals":[{},1],"allocations":{},"plans":"none",)"
       R"("trackingStartedAtEpochMillis":"2024"})",
       R"({"decisions":[{"occurredAt":-978307200.0,"weekKey":{"isoYear":0,"isoWeek":0,"firstWeekday":1},)"
       R"("baselineCents":{"cents":0},"actualCents":{"cents":0},"diffCents":{"cents":0},"options":[]}],)"
       R"("goals":[],"allocations":[],"plans":[]})"},
  };
  for (const Case& c : cases) {
    auto native = documents::KotlinStateBridge::canonicalJSON(std::string_view(c.document));
    if (c.native) {
      EXPECT_EQ(native, std::optional<std::string>(c.native)) << c.name;
    } else {
      EXPECT_EQ(native, std::nullopt) << c.name;
    }
  }
}

// The host fixture describes the same month as the native one; read through the rewrite it keeps all
// but what the host form does not carry.
TEST(KotlinStateBridge, HostDocumentReadsAsTheNativeOneWithoutWhatIsNotCarried) {
  auto expected = documents::PersistedState::fromNativeJSON(stateFixture("native-state.json"));
  ASSERT_TRUE(expected);
  // These three have no counterpart in the rewritten text, so they are emptied in the expected
  // state before comparing.
  expected->reminderSchedule.reset();
  expected->recurringRules.clear();
  expected->lastGeneratedKeys.clear();
  for (Plan& each : expected->plans) {
    // Each plan is rebuilt from the fields the host form carries. Fields not named here fall back
    // to their defaults, so a field that the bridge starts to carry must be added to this list.
    each = Plan{.id = each.id,
                .label = each.label,
                .plannedCents = each.plannedCents,
                .checkInAt = each.checkInAt,
                .expiresAt = each.expiresAt,
                .answeredAt = each.answeredAt,
                .decisionId = each.decisionId};
  }
  const std::string host = stateFixture("host-state.json");
  // Makes sure the fixture really needs the bridge: if the native reader accepted it, the
  // comparison below would prove nothing about the rewriting.
  EXPECT_FALSE(documents::PersistedState::fromNativeJSON(host)) << "the host form is not the native one";
  EXPECT_EQ(documents::StateDocument::decode(host), *expected);
}

}  // namespace
}  // namespace sparefold

namespace sparefold {
namespace {

using Fields = std::vector<std::pair<std::string, std::string>>;

// Values are inserted as raw JSON text, so strings must bring their own quotes. The length test
// puts a comma before each field but the first: a with 1 and b with null give {"a":1,"b":null}.
std::string objectText(const Fields& fields) {
  std::string text = "{";
  for (const auto& [key, value] : fields)
    text.append(text.size() > 1 ? ",\"" : "\"").append(key).append("\":").append(value);
  return text + "}";
}

// `fields` with `key` given `value`, or left out when `value` is empty.
Fields with(Fields fields, const std::string& key, const std::string& value) {
  // The changed key moves to the end: giving label the value null in role, label, amountCents
  // yields role, amountCents, label. Neither route may therefore depend on the order of the host's
  // keys.
  std::erase_if(fields, [&key](const auto& field) { return field.first == key; });
  if (!value.empty()) fields.emplace_back(key, value);
  return fields;
}

// The state the rewritten text reads as in the native form: what the direct reading must give.
std::optional<documents::PersistedState> throughText(const std::string& document) {
  // A document the bridge does not recognise and a rewritten text the native reader refuses both
  // give nullopt, so comparing with the direct reading also checks that both routes refuse the
  // same documents.
  auto native = documents::KotlinStateBridge::canonicalJSON(std::string_view(document));
  if (!native) return std::nullopt;
  auto state = documents::PersistedState::fromNativeJSON(*native);
  if (!state) return std::nullopt;
  return std::move(*state);
}

// Parses the host text itself and skips the rewriting. Text that is not JSON gives nullopt, as it
// does in throughText.
std::optional<documents::PersistedState> directly(const std::string& document) {
  json::Parser parser;
  auto parsed = parser.parse(document);
  if (!parsed) return std::nullopt;
  return documents::KotlinStateBridge::state(*parsed);
}

// Reading host records straight into the ledger's records gives what the rewritten text reads as, for
// every key of every record missing, null or holding a value of each JSON type.
TEST(KotlinStateBridge, DirectReadingAgreesWithTheRewrittenText) {
  // A marker, not JSON: it must be replaced before the document is parsed, which the nest step
  // below does.
  const std::string nested = "nested";
  const Fields option{{"role", "\"considered\""}, {"label", "\"Jacket\""}, {"amountCents", "1250"}};
  // Inside this test the names decision, goal and plan mean these field lists and hide the
  // conversion helpers above.
  const Fields decision{{"id", "\"d1\""},
                        {"occurredAtEpochMillis", "1718000000000"},
                        {"dayKey", "\"2024-06-10\""},
                        {"weekYear", "2024"},
                        {"weekOfYear", "24"},
                        {"weekFirstWeekday", "2"},
                        {"monthKey", "\"2024-06\""},
                        {"kind", "\"swapped\""},
                        {"label", "\"Jacket\""},
                        {"categoryKey", "\"shopping\""},
                        {"baselineCents", "1250"},
                        {"actualCents", "500"},
                        {"diffCents", "750"},
                        {"baselineSource", "\"alternativeOption\""},
                        {"actualSource", "\"userEntry\""},
                        {"confidence", "\"likely\""},
                        {"note", "\"n\""},
                        {"options", nested},
                        {"recurringRuleId", "\"r1\""},
                        {"deletedAtEpochMillis", "1718000000000"}};
  const Fields weeklyPlan{{"stepCents", "2500"}, {"order", "\"startBig\""}, {"startedAtEpochMillis", "1718000000000"}};
  const Fields goal{
      {"id", "\"g1\""},           {"name", "\"Kyoto\""},          {"targetCents", "320000"},
      {"allocatedCents", "4414"}, {"photoRef", "\"p.jpg\""},      {"targetDateEpochMillis", "1718000000000"},
      {"status", "\"active\""},   {"photoTextColor", "\"dark\""}, {"weeklyPlan", nested}};
  const Fields allocation{{"id", "\"a1\""},       {"decisionId", "\"d1\""}, {"goalId", "\"g1\""},
                          {"amountCents", "760"}, {"mode", "\"banked\""},   {"externalTransferId", "\"t1\""}};
  const Fields plan{{"id", "\"p1\""},
                    {"label", "\"Boots\""},
                    {"plannedCents", "15900"},
                    {"checkInAtMillis", "1718000000000"},
                    {"expiresAtMillis", "1718086400000"},
                    {"answeredAtMillis", "1718000000000"},
                    {"decisionId", "\"d1\""}};
  // The empty string leaves the key out, and the other nine are valid JSON. The date is there for
  // keys such as dayKey, where its form may matter as well as its type.
  const std::string values[] = {"", "null", "\"x\"", "12.5", "-3", "{}", "[]", "[{}]", "true", "\"2024-06-10\""};

  struct Parts {
    Fields option, decision, weeklyPlan, goal, allocation, plan;
  };
  // The nested option and weekly plan stand where their record holds `nested`.
  auto document = [&nested](const Parts& parts) {
    // Only a field still holding the marker is filled in. When the loop below has given options or
    // weeklyPlan another value, that value stays and the inner record does not appear in the
    // document.
    auto nest = [&nested](Fields fields, const std::string& key, const std::string& text) {
      for (auto& [name, value] : fields) {
        if (name == key && value == nested) value = text;
      }
      return fields;
    };
    Fields withOption = nest(parts.decision, "options", "[" + objectText(parts.option) + "]");
    Fields withPlan = nest(parts.goal, "weeklyPlan", objectText(parts.weeklyPlan));
    return "{\"decisions\":[" + objectText(withOption) + "],\"goals\":[" + objectText(withPlan) +
           "],\"allocations\":[" + objectText(parts.allocation) + "],\"plans\":[" + objectText(parts.plan) +
           "],\"trackingStartedAtEpochMillis\":1718000000000}";
  };
  const Parts base{option, decision, weeklyPlan, goal, allocation, plan};
  // The unchanged document must be readable. Otherwise both routes could give nullopt for it and
  // for its variants, and the comparisons would agree without checking anything.
  ASSERT_TRUE(directly(document(base)));
  ASSERT_EQ(directly(document(base)), throughText(document(base)));
  int compared = 0;
  // Pointers to members let one loop vary each of the six records in turn while the other five
  // keep their base values.
  for (Fields Parts::*part :
       {&Parts::option, &Parts::decision, &Parts::weeklyPlan, &Parts::goal, &Parts::allocation, &Parts::plan}) {
    for (const auto& [key, unused] : base.*part) {
      for (const std::string& value : values) {
        Parts changed = base;
        // Starts from the base record again each time, so a document differs from the base in one
        // key only. Leaving out a decision's occurredAtEpochMillis, for instance, makes both
        // routes return nullopt.
        changed.*part = with(base.*part, key, value);
        const std::string text = document(changed);
        EXPECT_EQ(directly(text), throughText(text)) << text;
        ++compared;
      }
    }
  }
  // The records have 3 + 20 + 3 + 9 + 6 + 7 = 48 keys, and ten values each make 480 comparisons.
  // The bound catches a list or loop that has shrunk, and leaves some room for removing keys.
  EXPECT_GT(compared, 400);
  const std::string host = stateFixture("host-state.json");
  EXPECT_EQ(directly(host), throughText(host));
}

}  // namespace
}  // namespace sparefold

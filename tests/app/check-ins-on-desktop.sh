#!/usr/bin/env bash
# The real application on a private desktop, driven through the accessibility tree: a waiting
# check-in answered from the Check-ins page (bought for less, after a spend it refused beside its
# field), another answered from the link of the widget's action, a third put off by a snooze, and a
# purchase planned in its dialog, each found in state.json and in what `sparefold` prints; then a
# recurring Diff refused, added and ended on the Recurring Diffs page as `sparefold recurring` shows
# it. Pictures of both pages, light and dark, are kept as test output.
# Usage: check-ins-on-desktop.sh APP APP_ENTRY SPAREFOLD WIDGETS WINDOW_PICTURE NOTIFY_ENV STATE_FIXTURE OUTPUT_DIR
set -euo pipefail
[[ $# -eq 8 ]] || { sed -n 's/^# Usage: //p' "$0" >&2; exit 2; }
app=$1 app_entry=$2 sparefold=$3 widgets=$4 window_picture=$5 desktop_env=$6 fixture=$7 output=$8
here=$(dirname "$0")
. "$here/desktop-session.sh"

mkdir -p "$output"
cp "$fixture" "$root/data/state.json"
# Plans made five hours ago that checked in an hour ago wait for their answer now.
earlier=$(date -u -d '5 hours ago' +%Y-%m-%dT%H:%M:%SZ)
plan_id() { python3 -c 'import json, sys; print(json.load(sys.stdin)["id"])'; }
waiting_plan() { sparefold_here --now "$earlier" --json plan add "$1" "$2" --check-in laterToday | plan_id; }
headphones=$(waiting_plan Headphones 80)
lamp=$(waiting_plan "Desk lamp" 45)
concert=$(waiting_plan "Concert tickets" 60)
start_desktop
start_app
steps() { drive steps.py "$@"; }
picture() { "$window_picture" "$output/$1.png" || fail "no picture $1.png"; }
# Goes to a place by its key (Alt+3: Check-ins). The private display has no window manager to give
# the window its focus on start or when a dialog closes: the week link raises it first.
go_to() {
  timeout 15 gio open sparefold://week </dev/null >>"$root/links.log" 2>&1 || fail "gio did not open the week link"
  steps shown "Kept this week" key "$1" || fail "no $1"
  drive place.py place "$2" || fail "$1 did not open $2"
}
steps shown "Kept this week" || fail "the window did not open"
adopt_registry

# The plan with PLAN_ID as `sparefold plans --all` has it, one value at a time (KEY of its JSON form).
plan_value() {
  sparefold_here --json plans --all | python3 -c '
import json, sys
plan = next(p for p in json.load(sys.stdin)["plans"] if p["id"] == sys.argv[1])
value = plan.get(sys.argv[2])
print("" if value is None else value)' "$1" "$2"
}
# The Diff a plan's answer logged, as state.json holds it: "LABEL CENTS".
answer_diff() {
  python3 -c '
import json, sys
state = json.load(open(sys.argv[1]))
plan = next(p for p in state["plans"] if p["id"] == sys.argv[2])
diff = next(d for d in state["decisions"] if d["id"] == plan.get("decisionId"))
print(diff["label"], diff["diffCents"]["cents"])' "$root/data/state.json" "$1"
}
wait_answered() {
  for _ in $(seq 200); do [[ -n $(plan_value "$1" answeredAt) ]] && return 0; sleep 0.1; done
  return 1
}

# From the page: a spend typed wrong is refused beside its field with nothing written, then the
# purchase bought for $55 logs the $25 not spent.
go_to Alt+3 Check-ins
steps press "Answer Headphones" shown "Headphones, \$80.00" focused "Skipped it" ||
  fail "Check-ins did not show the answer of Headphones"
before=$(sha256sum <"$root/data/state.json")
steps type "Spent, if you bought it for less" lots press "Bought it" shown '"lots" is not an amount of zero or more' ||
  fail "a spend typed wrong was not refused beside its field"
[[ $(sha256sum <"$root/data/state.json") == "$before" ]] || fail "a refused answer changed state.json"
picture check-ins-refused
steps type "Spent, if you bought it for less" 55 press "Bought it" || fail "no Bought it"
wait_answered "$headphones" || fail "state.json does not hold the answer of Headphones"
[[ $(answer_diff "$headphones") == "Headphones 2500" ]] || fail "Headphones logged $(answer_diff "$headphones")"
steps gone "Answer Headphones" || fail "the page still asks about Headphones"
echo "from the page: Headphones bought for \$55, Diff $(plan_value "$headphones" decisionId)"

# From the widget's action: its link opens the page with the plan's answer in view, and Skipped it
# logs the whole planned amount.
link=$("$widgets" --data-dir "$root/data" --preferences "$root/preferences.json" action check-in "$lamp" |
  python3 -c 'import json, sys; print(json.load(sys.stdin)["link"])') || fail "the widget's action opened no link"
[[ $link == "sparefold://route/check-in?plan=$lamp"* ]] || fail "the widget's action handed over $link"
timeout 15 gio open "$link" </dev/null >>"$root/links.log" 2>&1 || fail "gio did not open $link"
steps shown "Desk lamp, \$45.00" focused "Skipped it" || fail "the action's link did not bring the lamp's answer into view"
picture check-ins-answer
steps press "Skipped it" || fail "no Skipped it"
wait_answered "$lamp" || fail "state.json does not hold the answer of the lamp"
[[ $(answer_diff "$lamp") == "Desk lamp 4500" ]] || fail "the lamp logged $(answer_diff "$lamp")"
sparefold_here plans --all | grep -F "Desk lamp" | grep -q answered || fail "sparefold plans does not show the lamp answered"
echo "from the action's link: Desk lamp skipped, Diff $(plan_value "$lamp" decisionId)"

# A snooze: the check-in moves an hour on, so the plan is scheduled again.
steps press "Answer Concert tickets" press "Ask again In an hour" || fail "no snooze for the concert tickets"
for _ in $(seq 200); do sparefold_here plans | grep -F "Concert tickets" | grep -q scheduled && break; sleep 0.1; done
sparefold_here plans | grep -F "Concert tickets" | grep -q scheduled || fail "the snooze did not put the check-in off"
[[ -z $(plan_value "$concert" answeredAt) ]] || fail "a snooze answered the plan"
echo "snoozed: $(sparefold_here plans | grep -F "Concert tickets")"

# A purchase planned in its dialog checks in tomorrow morning, as `sparefold plan add` does.
steps press "Plan a purchase" type What Bike type Amount 1200 press Add gone "Think it over for" ||
  fail "the plan's dialog did not add Bike"
for _ in $(seq 200); do sparefold_here plans | grep -qF Bike && break; sleep 0.1; done
sparefold_here plans | grep -F Bike | grep -q '1,200.00' || fail "sparefold plans does not show Bike: $(sparefold_here plans)"
steps shown "Answer Bike" || fail "the page does not show the plan added"
picture check-ins

# Recurring Diffs: a new cost not below the old one is refused beside its field, one that is is added
# as `sparefold recurring` lists it, and End ends it.
rule_status() {
  sparefold_here --json recurring | python3 -c '
import json, sys
rules = [r for r in json.load(sys.stdin)["recurringRules"] if r.get("label") == "Phone plan"]
print(" ".join("%s %d" % (r["status"], r["diffCents"]["cents"]) for r in rules))'
}
go_to Alt+4 "Recurring Diffs"
steps press "Add a recurring Diff" type "What you cut" "Phone plan" \
  type "It cost each period" 40 type "It costs now" 45 press Add \
  shown "must be below the previous cost, or nothing is kept" || fail "a cost that is not cut was not refused"
[[ -z $(rule_status) ]] || fail "a refused rule was written"
picture recurring-refused
steps type "It costs now" 25 press Add shown "Phone plan, \$15.00 monthly, 0 of 12 periods, Active since $(date +%F)" ||
  fail "the page does not show the rule added"
[[ $(rule_status) == "active 1500" ]] || fail "sparefold recurring shows $(rule_status)"
picture recurring
steps press "End Phone plan" shown "Phone plan, \$15.00 monthly, 0 of 12 periods, Ended" || fail "End did not end the rule"
[[ $(rule_status) == "ended 1500" ]] || fail "after End sparefold recurring shows $(rule_status)"
echo "recurring: Phone plan added and ended"

# The same pages in dark, as the desktop asks for it.
stop_app
ADW_DEBUG_COLOR_SCHEME=prefer-dark start_app
go_to Alt+3 Check-ins
steps press "Answer Concert tickets" shown "Concert tickets, \$60.00" || fail "the dark Check-ins did not open"
picture check-ins-dark
go_to Alt+4 "Recurring Diffs"
steps shown "Phone plan, \$15.00 monthly, 0 of 12 periods, Ended" || fail "the dark Recurring Diffs did not open"
picture recurring-dark
echo "pictures: $output/{check-ins,check-ins-refused,check-ins-answer,recurring,recurring-refused}.png and -dark ones"

#!/usr/bin/env bash
# The real application on a private desktop, its Goals page driven through the accessibility tree as a
# user drives it: a goal added with a photo picked in the desktop's file chooser, then credited; a
# credit the domain refuses shows its reason beside the field and writes nothing; the goal archived.
# The widgets then show what the page wrote: `sparefold-widgets render GoalWidget` draws the photo and
# the new percentage, and the snapshot and the Waybar line hold it. Pictures of the page, light and
# dark, and of the widget's face are kept as test output.
# Usage: goals-on-desktop.sh APP APP_ENTRY SPAREFOLD WIDGETS WINDOW_PICTURE NOTIFY_ENV STATE_FIXTURE OUTPUT_DIR
set -euo pipefail
[[ $# -eq 8 ]] || { sed -n 's/^# Usage: //p' "$0" >&2; exit 2; }
app=$1 app_entry=$2 sparefold=$3 widgets=$4 window_picture=$5 desktop_env=$6 fixture=$7 output=$8
here=$(dirname "$0")
. "$here/desktop-session.sh"

mkdir -p "$output"
cp "$fixture" "$root/data/state.json"
# A small picture of one pure red, so that the widget's face shows where it sits.
photo=$root/kayak.png
/usr/bin/python3 - "$photo" <<'PY'
import sys
import gi
gi.require_version("GdkPixbuf", "2.0")
from gi.repository import GdkPixbuf
picture = GdkPixbuf.Pixbuf.new(GdkPixbuf.Colorspace.RGB, False, 8, 64, 48)
picture.fill(0xFF0000FF)
picture.savev(sys.argv[1], "png", [], [])
PY
start_desktop
start_app
at() { drive place.py "$@"; }
picture() { "$window_picture" "$output/$1.png" || fail "no picture $1.png"; }
widgets_here() { "$widgets" --data-dir "$root/data" --preferences "$root/preferences.json" "$@"; }
at place "This Week" || fail "the window did not open on This Week"
adopt_registry
timeout 15 gio open sparefold://goals </dev/null >>"$root/links.log" 2>&1 || fail "gio did not open the goals link"
at place Goals || fail "the goals link did not open Goals"

# Added on the page, with its photo copied into GoalPhotos under the goal's own name.
drive add-goal.py "Sea kayak" "1,250" "$photo" || fail "the goal could not be added on the page"
at shown 'Sea kayak, $0.00 of $1,250.00, 0%' || fail "the page does not show the goal added"
goal=$(sparefold_here --json goals | python3 -c '
import json, sys
print(next(goal["id"] for goal in json.load(sys.stdin)["goals"] if goal["name"] == "Sea kayak"))')
cmp -s "$photo" "$root/data/GoalPhotos/$goal.png" || fail "the photo was not copied into GoalPhotos as $goal.png"
echo "added goal $goal with its photo"

# A credit the domain refuses: its reason beside the field, nothing written.
before=$(sha256sum <"$root/data/state.json")
drive credit-goal.py "Sea kayak" 0 "must be more than zero" || fail "a zero credit showed no refusal beside its field"
[[ $(sha256sum <"$root/data/state.json") == "$before" ]] || fail "a refused credit changed state.json"

# Credited through the page: the page, the ledger and the widgets all hold 25%.
drive credit-goal.py "Sea kayak" "312.50" || fail "the goal could not be credited on the page"
at shown 'Sea kayak, $312.50 of $1,250.00, 25%' || fail "the page does not show the credit"
picture goals-credited
widgets_here snapshot GoalWidget --goal "$goal" | python3 -c '
import json, sys
goal = json.load(sys.stdin)["goal"]
kept, target = goal["allocatedCents"]["cents"], goal["targetCents"]["cents"]
assert (goal["name"], kept, target, kept * 100 // target) == ("Sea kayak", 31250, 125000, 25), goal
assert goal["photoRef"].endswith(".png"), goal' || fail "the widget snapshot does not hold the credited goal"
widgets_here waybar --goal "$goal" | python3 -c '
import json, sys
line = json.load(sys.stdin)
assert line["percentage"] == 25, line' || fail "the Waybar line does not show 25%"

# The widget's face: the photo in the polaroid above the name, and "25%" beside it.
widgets_here render GoalWidget --family small --goal "$goal" -o "$output/goal-widget-small.png" ||
  fail "sparefold-widgets did not render the goal's face"
/usr/bin/python3 - "$output/goal-widget-small.png" <<'PY' || fail "the goal's face does not show its photo"
import sys
import gi
gi.require_version("GdkPixbuf", "2.0")
from gi.repository import GdkPixbuf
face = GdkPixbuf.Pixbuf.new_from_file(sys.argv[1])
pixels, stride, step = face.get_pixels(), face.get_rowstride(), face.get_n_channels()
red = [(x, y) for y in range(face.get_height()) for x in range(face.get_width())
       if (lambda p: p[0] > 200 and p[1] < 60 and p[2] < 60)(pixels[y * stride + x * step:y * stride + x * step + 3])]
assert len(red) > 1000, f"only {len(red)} red pixels"
xs, ys = [x for x, _ in red], [y for _, y in red]
centre = (min(xs) + max(xs)) / 2
# The polaroid sits centred in the space above the text block.
assert abs(centre - face.get_width() / 2) < face.get_width() * 0.1, f"photo centred at x {centre}"
assert max(ys) < face.get_height() * 0.75, f"photo reaches down to y {max(ys)}"
print(f"photo: {len(red)} red pixels from ({min(xs)}, {min(ys)}) to ({max(xs)}, {max(ys)})")
PY
widgets_here render GoalWidget --family medium --goal "$goal" -o "$output/goal-widget-medium.png" ||
  fail "sparefold-widgets did not render the goal's medium face"

# The same page in dark, as the desktop asks for it; then the goal archived leaves the page.
stop_app
ADW_DEBUG_COLOR_SCHEME=prefer-dark start_app
at place "This Week" || fail "the dark window did not open"
timeout 15 gio open sparefold://goals </dev/null >>"$root/links.log" 2>&1 || fail "gio did not open the goals link"
at shown 'Sea kayak, $312.50 of $1,250.00, 25%' || fail "the dark page does not show the credited goal"
picture goals-credited-dark
drive press.py "Archive Sea kayak" || fail "no Archive button for the goal"
drive keys.py none gone 'Sea kayak, $312.50 of $1,250.00, 25%' || fail "the archived goal stayed on the page"
sparefold_here --json goals | python3 -c '
import json, sys
assert [goal["status"] for goal in json.load(sys.stdin)["goals"] if goal["name"] == "Sea kayak"] == [] ' ||
  fail "the goal was not archived in the ledger"
echo "pictures: $output/goals-credited{,-dark}.png, $output/goal-widget-{small,medium}.png"

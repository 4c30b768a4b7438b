#!/usr/bin/env bash
# Plays the first campaign stage in a real window, as a player would, with mouse clicks and key
# presses: registers a new account, chooses a nick name, opens the campaign, chapter 1, stage 1,
# army 1, watches the story, fights, wins, pages the victory text, closes the result screen and
# lands on the stage list with stage 2 open. A screenshot of the whole screen is taken at every
# step; look at them.
#
#   tools/play/window_campaign.sh [OUT_DIR] [DISPLAY]
#
# OUT_DIR (default window-campaign) receives the screenshots, the game's standard error and its
# fresh local-servers database. DISPLAY (default :44) is used as it is if an X server answers
# there, otherwise a virtual one (Xvfb) is started on it and stopped at the end. Needs xdotool,
# ImageMagick's import, and the release kv (./run.sh builds it). Not part of the test suite: it
# takes about a minute of real time.
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
out="$(mkdir -p "${1:-window-campaign}" && cd "${1:-window-campaign}" && pwd)"
export DISPLAY="${2:-:44}"
kv="$root/build/release/kv"
[[ -x "$kv" ]] || { echo "error: $kv is missing; run ./run.sh --help first" >&2; exit 1; }
for tool in xdotool import; do
  command -v "$tool" >/dev/null || { echo "error: $tool is missing (apt-get install xdotool imagemagick)" >&2; exit 1; }
done

xvfb=""
game=""
cleanup() {
  [[ -n "$game" ]] && kill "$game" 2>/dev/null || true
  [[ -n "$xvfb" ]] && kill "$xvfb" 2>/dev/null || true
}
trap cleanup EXIT
if ! xdpyinfo >/dev/null 2>&1 && ! xdotool getmouselocation >/dev/null 2>&1; then
  Xvfb "$DISPLAY" -screen 0 1280x800x24 -nolisten tcp >"$out/xvfb.log" 2>&1 &
  xvfb=$!
  sleep 1
fi

rm -f "$out/local-servers.db"
KV_DATA_DIR="$root/data" SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}" \
  "$kv" game --db "$out/local-servers.db" --lang en >"$out/game.out" 2>"$out/game.err" &
game=$!

window=""
for _ in $(seq 1 50); do
  window="$(xdotool search --name '^kv$' 2>/dev/null | head -1 || true)"
  [[ -n "$window" ]] && break
  sleep 0.2
done
[[ -n "$window" ]] || { echo "error: the game window did not open" >&2; cat "$out/game.err" >&2; exit 1; }

step=0
# shot NAME: the whole screen into OUT_DIR/NN-NAME.png
shot() {
  step=$((step + 1))
  import -window root "$out/$(printf '%02d' "$step")-$1.png"
}
# tap X Y: a click at a point of the 1136 x 640 design screen, measured from the window's top left
tap() {
  xdotool mousemove --window "$window" "$1" "$2" click 1
}
# type X Y TEXT: click into the field at that point, then type the text key by key
type_into() {
  tap "$1" "$2"
  sleep 0.4
  xdotool type --delay 50 "$3"
}

sleep 3
shot start
tap 1036 58                    # the account button opens the login window
sleep 1.5
shot login
tap 418 468                    # on to the registration window
sleep 1.5
account="window$(date +%s)"
type_into 608 210 "$account"
type_into 608 290 secret-word
type_into 608 370 secret-word
shot register
tap 568 468                    # register; the account server's answer shows the start button
sleep 2.5
shot registered
tap 568 338                    # start: the game login, the collection, the main menu
sleep 3
shot nick_name_window          # a new player must choose a nick name first
type_into 568 310 "Captain Window"
shot nick_name_typed
tap 568 440                    # confirm the name
sleep 2.5
shot main_menu
tap 568 310                    # the campaign
sleep 2.5
shot line_choice
tap 338 482                    # the main line
sleep 3
shot stage_list
tap 940 222                    # stage 1's fight button
sleep 2
shot army_chooser
tap 288 304                    # army 1
tap 668 454                    # march
sleep 3
shot story
sleep 6
shot story_scrolled
tap 960 490                    # fight
sleep 3
shot battle_screen
tap 1046 540                   # make war
sleep 8
shot battle
sleep 14
shot victory                   # the reward and the victory text
tap 668 420                    # next page of the victory text
tap 468 420                    # previous page
tap 568 503                    # close the result screen
sleep 3
shot stage_list_after          # stage 1 cleared, stage 2 open

if grep -qi "missing\|cannot\|error" "$out/game.err"; then
  echo "the game complained on standard error:" >&2
  cat "$out/game.err" >&2
  exit 1
fi
echo "$step screenshots in $out"

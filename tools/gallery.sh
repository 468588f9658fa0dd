#!/usr/bin/env bash
# A gallery of the game's screens on the demo data, for looking at them: the replay
# scripts' input files and a play of every minigame of brain training and of the bonus games to their
# results, each run headless on the stepped clock with a screenshot a moment after every
# change of state (and every GALLERY_EVERY frames while it holds), in each language asked
# for, plus a contact sheet per language:
#
#   tools/gallery.sh [LANG...]        (default: en de; codes en fr es de it ja)
#
# Pictures go to build/gallery/<lang>/<run>/<state>_<frame>.png, the sheet to
# build/gallery/<lang>/sheet.png and its numbering to sheet.txt. GALLERY_GAMES and
# GALLERY_BONUS override the lists of minigames and bonus games played (each to its
# result, over GALLERY_ROUNDS rounds of taps, by default as many as make 128 taps);
# GALLERY_RUNS (names such as "daily_tests game_Cube") keeps only those runs. Builds what
# it needs first.
set -euo pipefail

here="$(cd "$(dirname "$0")/.." && pwd)"
build="$here/build"
jobs="${CORTEX_JOBS:-3}"
every="${GALLERY_EVERY:-240}"
langs=("$@")
[ ${#langs[@]} -gt 0 ] || langs=(en de)
for l in "${langs[@]}"; do
  case "$l" in en|fr|es|de|it|ja) ;; *) echo "gallery: unknown language $l (en fr es de it ja)" >&2; exit 2 ;; esac
done

if [ ! -f "$build/CMakeCache.txt" ]; then
  cmake -S "$here" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
fi
cmake --build "$build" -j "$jobs" --target cortex_replay cortex_datagen cortex_sheet >/dev/null

out="$build/gallery"
rm -rf "$out"
mkdir -p "$out/data" "$out/music-data"
"$build/tools/cortex_datagen" "$out/data/data" >/dev/null
"$build/tools/cortex_datagen" --music "$out/music-data/music" "$out/music-data/data" >/dev/null

scripts="$here/tests/scripts"
mkdir -p "$out/inputs"
# The first play's script types a name longer than a profile name holds (its test checks
# the cut): the gallery types one that fits, as a player reads it back.
sed 's/^\([0-9]* text \)Alexandra$/\1Alex/' "$scripts/first_play_replay.input" >"$out/inputs/first_play.input"
# The vision result's reels roll for most of the page's time: one picture just before the tap.
# The coach's first words before the stress test: its bubble's second page, once written.
sed -e 's/^at s4_m2-12$/&\n6300 shot vision_result/' -e 's/^1850 up 225 80$/&\n4700 shot bubble_2/' \
  "$scripts/daily_tests_replay.input" >"$out/inputs/daily_tests.input"
# The main menu's run: the question that quits a minigame for the main menu, the help and
# the about pages, each at rest.
sed -e 's/^30850 up 240 175$/&\n32000 shot quit_question/' -e 's/^42050 up 180 160$/&\n44500 shot help/' \
  -e 's/^47850 up 180 160$/&\n49500 shot about/' "$scripts/game_replay.input" >"$out/inputs/main.input"
# Stress training from the main menu: training, its second card, the first minigame and
# its level; the tutorial left, then taps through its puzzles to the play's end (90 s);
# the exercise-complete page with its words and the result at rest, each shot once.
{
  sed -n '/^1000 down 240 160$/,/^10750 up 180 160$/p' "$scripts/game_replay.input" | grep -v '^#'
  for step in "12000 280 160" "13300 180 160" "14600 180 160" "15900 180 160" "21000 441 18"; do
    read -r t x y <<<"$step"
    echo "$t down $x $y"; echo "$((t + 50)) up $x $y"
  done
  t=$((t + 3000))
  while [ $t -lt 110000 ]; do
    for p in "200 110" "280 110" "200 210" "280 210"; do
      echo "$t down $p"; echo "$((t + 60)) up $p"; t=$((t + 700))
    done
  done
  printf '%s\n' "at s4_m7-8-StressPushOver" "1300 shot exercise_complete" "at s4_m7-9-StressPushOver" "12000 shot stress_result"
} >"$out/inputs/stress_training.input"
# Help within a minigame: the pause's help card (two left of the front one), then back.
printf '%s\n' "3000 down 441 18" "3050 up 441 18" "9000 down 472 18" "9050 up 472 18" \
  "10500 down 150 175" "10550 up 150 175" "11700 down 150 175" "11750 up 150 175" \
  "12900 down 240 175" "12950 up 240 175" "15500 shot ingame_help" "17000 end" >"$out/inputs/ingame_help.input"
# The profile page and the avatar editor: the first play's way into them, then each of the
# editor's tabs (the face's first element, back, then body and hair), each shot once at
# rest; the page keeps one state.
{
  sed -n '/^1000 down 240 160$/,/^21550 up 82 247$/p' "$scripts/first_play_replay.input" | grep -v '^#'
  for step in "23500 205 77" "25500 279 77" "27000 38 80" "28500 22 19" "30000 352 77" "31500 425 77"; do
    read -r t x y <<<"$step"
    echo "$t down $x $y"
    echo "$((t + 50)) up $x $y"
  done
} >"$out/inputs/editor.input"
# A second profile and its page's choose and erase: the first play's, which makes one
# (its name and look, then its own first play), ends on the main menu; options, its
# profile card, then the page with both: Erase held, its question, No, Select held, and
# the options the page returns to.
{
  cat "$out/inputs/first_play.input"
  printf '%s\n' "at s3_menu0-0"
  for t in 1500 2700 3900; do echo "$t down 280 160"; echo "$((t + 50)) up 280 160"; done
  printf '%s\n' "5100 down 180 160" "5150 up 180 160" "at s3_menu4-0"
  for t in 1500 2800; do echo "$t down 280 160"; echo "$((t + 50)) up 280 160"; done
  printf '%s\n' "4000 down 180 160" "4050 up 180 160" "6000 shot profiles" \
    "6500 down 376 246" "6900 shot erase_held" "7000 up 376 246" "8500 shot erase_question" \
    "9000 down 351 214" "9050 up 351 214" "10000 shot after_no" \
    "10500 down 240 246" "10900 shot select_held" "11000 up 240 246" "12500 shot after_select" "13000 end"
} >"$out/inputs/profiles.input"
# The first start on a device whose language the game has not: the language page, then the
# flag of the gallery's language touched and the poster in it.
declare -A flag=([en]="95 115" [fr]="240 115" [es]="384 115" [de]="95 233" [it]="240 233" [ja]="384 233")
for l in "${langs[@]}"; do
  printf '%s\n' "1500 down ${flag[$l]}" "1550 up ${flag[$l]}" "5000 end" >"$out/inputs/first_start_$l.input"
done
# The sound question, which the game keeps but no screen leads to: shown as the run starts.
echo "1500 end" >"$out/inputs/sound.input"
# The runs, one a line: name, frames, data (data or music-data), the replay's arguments.
# The first play's birthday and save pages hold no state of their own: shot by frame; so is
# the brain test's result once its show has come to rest, just before the player's tap, and
# the rank and unlock pages once their medal and locks have opened (after a second brain
# test the stress games' unlock page, and after a test that lifts the brain's levels over
# a bonus game's line, the bonus unlock page), the coach's words after the test once it has
# walked in, and each chart page at rest before the next is shown. The catalogue and the
# music panel hold one state: their runs' input files shoot each of their views. The
# daily tests' result pages hold their state under five seconds: that run is shot more often,
# so that each shows at rest.
runs=(
  "first_start 200 data --first-start --input $out/inputs/first_start_@LANG@.input"
  "sound 60 data --returning-player 1 --sound-page 1 --input $out/inputs/sound.input"
  "menus 1210 data --mode 6 --minigame Balance --unlock-all 1 --input $scripts/menu_replay.input"
  "first_play 4300 data --returning-player 1 --seed 3 --input $out/inputs/first_play.input --shot 1000:@SHOTS@/birthday_1000.png --shot 1060:@SHOTS@/save_1060.png --shot 3110:@SHOTS@/rank_3110.png --shot 3660:@SHOTS@/unlocked_3660.png"
  "editor 1010 data --returning-player 1 --seed 3 --input $out/inputs/editor.input --shot 645:@SHOTS@/profiles_645.png --shot 740:@SHOTS@/gender_740.png --shot 800:@SHOTS@/face_800.png --shot 850:@SHOTS@/eyes_850.png --shot 895:@SHOTS@/tabs_895.png --shot 940:@SHOTS@/body_940.png --shot 985:@SHOTS@/hair_985.png"
  "profiles 4800 data --returning-player 1 --seed 3 --input $out/inputs/profiles.input"
  "brain_test 3600 data --returning-player 1 --seed 3 --input $scripts/brain_test_replay.input --shot 2866:@SHOTS@/s4_m0-12_2866.png --shot 3020:@SHOTS@/unlocked_3020.png --shot 3180:@SHOTS@/coach_remark_3180.png"
  "brain_test_stress 3600 data --returning-player 1 --brain-tests 1 --seed 3 --input $scripts/brain_test_replay.input --shot 3180:@SHOTS@/stress_unlocked_3180.png"
  "brain_test_bonus 3400 data --returning-player 1 --brain-tests 2 --brain-level 22 --seed 3 --input $scripts/brain_test_replay.input --shot 3160:@SHOTS@/bonus_unlocked_3160.png"
  "daily_tests 4000 data --returning-player 1 --brain-tests 2 --seed 3 --input $out/inputs/daily_tests.input --shot-every 110"
  "charts_options 2600 data --returning-player 1 --seed 3 --input $scripts/profile_pages_replay.input --shot 465:@SHOTS@/chart_brain_465.png --shot 750:@SHOTS@/chart_stress_750.png --shot 930:@SHOTS@/chart_vision_930.png"
  "main 1651 data --returning-player 1 --unlock-all 1 --input $out/inputs/main.input"
  "stress_training 4100 data --returning-player 1 --brain-tests 2 --unlock-all 1 --seed 3 --input $out/inputs/stress_training.input"
  "stress_menu 600 data --mode 7 --minigame StressPushOver --unlock-all 1 --seed 3 --input $scripts/gallery/stress_menu.input"
  "ingame_help 600 data --mode 6 --minigame Balance --unlock-all 1 --input $out/inputs/ingame_help.input"
  "music 660 music-data --mode 6 --minigame Balance --unlock-all 1 --music $out/music-data/music --input $scripts/gallery/music.input"
  "catalogue 1100 data --returning-player 1 --unlock-all 1 --seed 3 --input $scripts/gallery/catalogue.input"
)

# Minigames in brain training: the tutorial left by the title bar's button, then taps in
# turn through a few puzzles (tools/gallery/taps.txt).
declare -A taps=()
while read -r g points; do
  taps[$g]="$points"
done < <(sed 's/#.*//' "$here/tools/gallery/taps.txt" | awk NF)
default_taps="200 110;280 110;200 210;280 210"
games="${GALLERY_GAMES:-StressBus Square SnowGazer Hohiha FinishLine CubeCompare BallGazer PushOver Cube MathLogic Triangles AnimalCounter Domino MissingAnimal Ascending Balls CasinoChips Ninja SailorFrog NumberOrder Snowflake BusJourney Traveling TroutRoute StressPushOver BugCounter BallMaster LogicHunter CrazyShapes Balance NumberHunter Racer HocusPocus CatchFly OpenSeason}"
# The minigames in brain training (mode 6), then the bonus games as the bonus menu hands
# them over (mode 8), seeded: the numbers they ask about are the same on every run, as the
# read-back's list gives them.
for entry in $(for g in $games; do echo "6:$g"; done) $(for g in ${GALLERY_BONUS-CrazyDrive CrazyCatch CrazyNinja}; do echo "8:$g"; done); do
  mode="${entry%%:*}" g="${entry#*:}"
  input="$out/inputs/$g.input"
  { echo "9000 down 441 18"; echo "9050 up 441 18"; } >"$input"
  t=10500
  IFS=';' read -ra points <<<"${taps[$g]:-$default_taps}"
  # Rounds enough to play the minigame's time out, then its result pages: 128 taps (700 ms
  # apart) outlast every minigame's clock, however few points a round taps.
  for round in $(seq "${GALLERY_ROUNDS:-$(((128 + ${#points[@]} - 1) / ${#points[@]}))}"); do
    for p in "${points[@]}"; do
      echo "$t down $p" >>"$input"
      echo "$((t + 60)) up $p" >>"$input"
      t=$((t + 700))
    done
  done
  runs+=("$([ "$mode" = 6 ] && echo game || echo bonus)_$g $((t / 33 + 600)) data --mode $mode --minigame $g --unlock-all 1 --seed 3 --input $input")
done

# One run: a fresh copy of the data and an empty Documents folder of its own.
run_one() {
  local lang="$1" name="$2" frames="$3" data="$4"
  shift 4
  local work="$out/work/$lang/$name" shots="$out/$lang/$name"
  mkdir -p "$work" "$shots"
  cp -r "$out/$data/data" "$work/data"
  # Servers nobody listens on: no link of the catalogue resolves, nothing opens beside the game.
  printf 'Catalogue: 127.0.0.1:1\nRedirect: 127.0.0.1:1\nHost header: 127.0.0.1\nProbe: 127.0.0.1:1\n' >"$work/data/igpservers"
  local args=() pictures="" device=(--lang "$lang")
  while [ $# -gt 0 ]; do
    if [ "$1" = "--pictures" ]; then pictures="$2"; shift 2; continue; fi
    # A device whose language the game has not: the first start asks for one (the input
    # then touches LANG's flag).
    if [ "$1" = "--first-start" ]; then device=(); shift; continue; fi
    local a="${1//@WORK@/$work}"
    a="${a//@LANG@/$lang}"
    args+=("${a//@SHOTS@/$shots}")
    shift
  done
  if ! (cd "$work" && LANGUAGE=pt XDG_PICTURES_DIR="${pictures:-$work/pictures}" SDL_VIDEODRIVER=offscreen ALSOFT_DRIVERS=null "$build/tools/cortex_replay" \
      --data "$work/data" --docs "$work/docs" "${device[@]}" --frames "$frames" \
      --shot-dir "$shots" --shot-every "$every" "${args[@]}" >"$shots/states.txt" 2>"$shots/errors.txt"); then
    echo "gallery: $lang $name failed (see $shots/errors.txt)" >&2
  fi
}

# The online screens and the leaderboard: the stand-in (with the demo data's board) and a
# scratch prosody as the demo data's start-servers.sh starts them (web 127.0.0.1:18642,
# chat 127.0.0.1:15222, demo / demo). The online run logs in from the main menu's online
# button and shows the profile with the photo chooser (a scratch pictures folder), the
# friends, messages and trophy screens, and a chat line, then the message boxes, the last
# ones as the stand-in's account "full" (full / full), which the service refuses, with a
# second chat client for another player's invitation and for the lost connection; the
# leaderboard run logs in from its button and shows the rank lists.
servers_pid=""
stop_servers() {
  if [ -n "$servers_pid" ]; then
    kill -- "-$servers_pid" 2>/dev/null || true
    wait "$servers_pid" 2>/dev/null || true
    servers_pid=""
  fi
}
trap stop_servers EXIT
online_skip=""
if [ -n "${GALLERY_RUNS:-}" ] && [[ " $GALLERY_RUNS " != *" online "* && " $GALLERY_RUNS " != *" leaderboard "* ]]; then
  online_skip="not asked for in GALLERY_RUNS"
elif ! command -v prosody >/dev/null 2>&1; then
  online_skip="prosody is not installed (tools/setup.sh installs it)"
elif (exec 3<>/dev/tcp/127.0.0.1/18642) 2>/dev/null || (exec 3<>/dev/tcp/127.0.0.1/15222) 2>/dev/null; then
  online_skip="port 18642 or 15222 is in use (another online demo is running)"
else
  cmake --build "$build" -j "$jobs" --target cortex_standin_server >/dev/null
  mkdir -p "$out/online-servers"
  # Its own process group, so that stopping it stops the stand-in and prosody alike.
  TMPDIR="$out/online-servers" CORTEX_STANDIN="$build/tools/cortex_standin" \
    setsid "$out/data/data/tavnet/start-servers.sh" >"$out/online-servers/servers.log" 2>&1 &
  servers_pid=$!
  for _ in $(seq 100); do
    if (exec 3<>/dev/tcp/127.0.0.1/18642) 2>/dev/null && (exec 3<>/dev/tcp/127.0.0.1/15222) 2>/dev/null; then
      break
    fi
    sleep 0.2
  done
  if ! (exec 3<>/dev/tcp/127.0.0.1/15222) 2>/dev/null; then
    online_skip="the servers did not start (see $out/online-servers/servers.log)"
    stop_servers
  else
    # The stand-in's account "full" (refused where the service refuses) chats as well.
    prosodyctl --config "$out/online-servers/cortex-online-demo/prosody.cfg.lua" register full localhost full \
      >>"$out/online-servers/servers.log" 2>&1 || true
  fi
fi
# A second chat client for the online run, as NAME (its password the same) at RESOURCE:
# logs in, then sends each STANZA half a second apart, and leaves.
chat_as() {
  local name="$1" resource="$2" stanza
  local header="<?xml version='1.0'?><stream:stream to='localhost' xmlns='jabber:client' xmlns:stream='http://etherx.jabber.org/streams' version='1.0'>"
  shift 2
  {
    sleep 1; printf '%s' "$header"
    sleep 0.5; printf "<auth xmlns='urn:ietf:params:xml:ns:xmpp-sasl' mechanism='PLAIN'>%s</auth>" "$(printf '\0%s\0%s' "$name" "$name" | base64)"
    sleep 0.5; printf '%s' "$header"
    sleep 0.5; printf "<iq type='set' id='bind'><bind xmlns='urn:ietf:params:xml:ns:xmpp-bind'><resource>%s</resource></bind></iq>" "$resource"
    for stanza in "$@"; do sleep 0.5; printf '%s' "$stanza"; done
    sleep 2; printf '</stream:stream>'
  } | timeout 30 openssl s_client -quiet -starttls xmpp -xmpphost localhost -connect 127.0.0.1:15222 >/dev/null 2>&1 || true
}
# What the online run as "full" meets in the chat from other clients, each once its request
# shows in the stand-in's log (after the log's first FROM lines): at its second friend list
# (the chat's invite button, the chat full with eight rooms) demo invites it to a room of
# its own; as it opens the messages, a second log-in of "full" takes its chat connection
# over (the chat server keeps the newer one), as when the network goes.
chat_events() {
  local log="$out/online-servers/servers.log" from="$1" invited=""
  local room="party@conference.localhost"
  while sleep 0.2; do
    if [ -z "$invited" ] && [ "$(tail -n +"$((from + 1))" "$log" | grep -c 'f|61|i|[0-9]*|u|Ufull|')" -ge 2 ]; then
      invited=1
      chat_as demo gallery "<presence to='$room/demo'><x xmlns='http://jabber.org/protocol/muc'/></presence>" \
        "<iq type='set' to='$room' id='open'><query xmlns='http://jabber.org/protocol/muc#owner'><x xmlns='jabber:x:data' type='submit'/></query></iq>" \
        "<message to='$room'><x xmlns='http://jabber.org/protocol/muc#user'><invite to='full@localhost'><reason>Come and chat!</reason></invite></x></message>"
    fi
    if tail -n +"$((from + 1))" "$log" | grep -q 'f|75|i|[0-9]*|u|Ufull|'; then
      chat_as full QuorbixChat
      return
    fi
  done
}
if [ -z "$online_skip" ]; then
  # Pictures for the chooser: the demo advert and a text file it leaves out.
  mkdir -p "$out/pictures"
  cp "$out/data/data/tavnet/ad.png" "$out/pictures/advert.png"
  echo "not a picture" >"$out/pictures/notes.txt"
  # Each screen is waited for ("at" its state tag, the online screen and its view after
  # the main menu's), then its taps and keys follow at times from the moment it showed;
  # the run takes a picture a moment before each of them: the screen that step acts on.
  online="s3_menu0-2_online"
  t=0
  steps=0
  at() { t=$((t + $1)); }
  on() { echo "at $online$1"; t=0; }
  shoot() { echo "$(($1 > 66 ? $1 - 66 : 0)) shot step$steps"; steps=$((steps + 1)); }
  tap() { shoot "$t"; echo "$t down $1 $2"; echo "$((t + 50)) up $1 $2"; }
  key() { shoot "$t"; echo "$t key $1 down"; echo "$((t + 50)) key $1 up"; }
  # A press held while a picture is taken: a key that changes no view while down.
  hold() { echo "$t down $1 $2"; echo "$((t + 400)) shot step$steps"; steps=$((steps + 1)); echo "$((t + 600)) up $1 $2"; }
  # A field: tapped, its text typed in the entry screen, then return.
  field() { tap "$1" "$2"; on 7; at 500; echo "$t text $3"; at 200; key 13; }
  # From the online menu: logged out, the conditions ticked and accepted, and the
  # registration form filled in with the name given, an e-mail and a password.
  sign_up() {
    on 3-0; at 1500; tap 395 33
    on 4-1; at 1500; tap 170 274
    on 4-5; at 2000; tap 60 244
    on 4-5; at 500; tap 239 280
    on 4-2; at 1500; field 142 119 "$1"
    on 4-2; at 500; field 337 119 new@example.org
    on 4-2; at 500; field 142 174 secret
    on 4-2; at 500; field 337 174 secret
  }
  # A field holding text: tapped, its text rubbed out with the back key, then typed anew.
  refield() {
    tap "$1" "$2"; on 7; at 500
    for _ in $(seq 16); do echo "$t key 8 down"; echo "$((t + 30)) key 8 up"; at 60; done
    at 200; echo "$t text $3"; at 200; key 13
  }
  # A message box: waited for, shot as box_NAME, then touched away.
  box() { on "$1"; at 700; echo "$t shot box_$2"; at 300; tap 240 160; }
  # From start-up to the main menu (as the main menu's script).
  to_main_menu() {
    for p in "1000 240 160" "3000 240 160" "5000 430 297" "6500 190 200" "8000 430 297"; do
      read -r t x y <<<"$p"; tap "$x" "$y"
    done
  }
  # A drag of the finger from (x, y) by dy in steps of a frame, then let go.
  drag() {
    local x="$1" y="$2" dy="$3" i
    echo "$t down $x $y"
    for i in 1 2 3 4 5 6; do echo "$((t + 33 * i)) move $x $((y + dy * i / 6))"; done
    echo "$((t + 233)) up $x $((y + dy))"
    at 233
  }

  # The leaderboard: its button on the main menu; the log-in board's name and password
  # typed; the menu's brain test list (its list fetched while the wait board turns),
  # another player's row tapped (the add-friend question, answered no) and the list
  # dragged down to the player's own row and to its end; back to the menu; the minigame
  # picker and its stress tab; PushOver's three lists and their tabs; the bonus tab and
  # CrazyNinja's single list; back to the main menu, logging out. The lists and photos come over the network: their steps leave time.
  # The page's design point (x, y) is at window point ((x - 67) * 2 / 3, y * 2 / 3).
  steps=0
  {
    to_main_menu
    t=10000; tap 322 300
    echo "at s3_menu0-3"; t=0
    at 1500; shoot "$t"; echo "$t text demo"; at 200; key 13
    at 1000; shoot "$t"; echo "$t text demo"; at 200; key 13
    # The wait board while the log-in is answered.
    at 100; shoot "$t"
    at 2500; tap 238 70
    at 3000; shoot "$t"; at 1500; tap 400 108
    at 1000; tap 307 237
    at 1000; shoot "$t"; drag 238 260 -120
    at 1500; shoot "$t"; drag 238 260 -120
    at 1500; shoot "$t"; drag 238 260 -120
    at 1500; tap 30 16
    at 1500; tap 238 232
    at 1500; tap 353 55
    at 1000; tap 51 55
    at 1000; tap 96 129
    at 5000; shoot "$t"; at 1000; tap 110 55
    at 1000; tap 170 55
    at 1000; drag 238 260 -120
    at 1500; tap 30 16
    # The bonus tab and CrazyNinja's single list.
    at 1500; tap 413 55
    at 1000; tap 96 129
    at 3000; shoot "$t"; drag 238 260 -120
    at 1500; tap 30 16
    at 1500; tap 30 16
    at 1500; tap 30 16
    at 3000; shoot "$t"; echo "$t end"
  } >"$out/inputs/leaderboard.input"
  runs+=("leaderboard 1800 data --returning-player 1 --seed 3 --input $out/inputs/leaderboard.input")

  input="$out/inputs/online.input"
  steps=0
  {
    # From start-up to the main menu, then its online button.
    to_main_menu
    t=10000; tap 155 300
    # The log-in form: name and password typed, then log in.
    on 4-1; at 1000; field 240 104 demo
    on 4-1; at 500; field 240 153 demo
    on 4-1; at 500; tap 240 231
    # The online menu once logged in; the profile; change avatar; add a photo; the
    # chooser: right, left, return; the question's Yes key uploads it; the grid again,
    # then back.
    on 3-0; at 1500; tap 312 245
    on 1-1; at 1500; tap 189 126
    on 1-2; at 1500; tap 110 140
    at 2000; key 39; at 500; key 37; at 500; key 13
    on 1-5; at 1000; hold 300 205
    # A press held on an avatar turns the grid's edit mode on; the photo of one's own there
    # asks to be deleted (no); a touch outside the grid ends the edit mode.
    on 1-2; at 1500; echo "$t down 110 200"; echo "$((t + 1500)) up 110 200"; at 2000; tap 195 200
    on 1-5; at 1000; echo "$t shot box_delete_avatar"; at 300; tap 175 206
    on 1-2; at 1000; tap 20 150
    at 1000; tap 36 299
    # The country grid: its right arrow held and let go (the next page), then its left.
    on 1-1; at 1000; tap 359 126
    on 1-3; at 1000; hold 408 180; at 2000; hold 72 180; at 2000; tap 36 299
    on 1-1; at 1000; tap 36 299
    # Friends: the first friend's page, the games both play and the first one's trophies,
    # then back to the list and the menu.
    on 3-0; at 1500; tap 353 64
    on 2-1; at 1500; tap 200 76
    on 2-2; at 1500; tap 334 240
    on 2-6; at 2000; tap 200 150
    on 2-7; at 2000; tap 36 299
    on 2-6; at 1000; tap 36 299
    on 2-2; at 1000; tap 36 299
    on 2-1; at 1000; tap 36 299
    # Messages and back; trophies (their question answered yes) and back.
    on 3-0; at 1500; tap 353 103
    on 8-0; at 2000; tap 36 299
    on 3-0; at 1500; tap 221 245
    on 3-5; at 1500; echo "$t shot box_trophies_unbound"; at 300; tap 302 206
    # A trophy's page (its first one), closed by a touch.
    on 9-1; at 2000; tap 150 130
    on 9-2; at 1000; tap 240 160
    on 9-1; at 1000; tap 36 299
    # The chat: a room, a line typed and sent, then leaving through its question.
    on 3-0; at 1500; tap 402 245
    on 6-1; at 2000; tap 240 300
    on 7; at 1000; echo "$t text Hello from demo"; at 500; tap 443 143
    on 6-1; at 3000; tap 39 256
    on 6-4; at 1000; tap 302 206
    # Logging out; signing up: the conditions ticked and accepted, the registration form
    # empty, then filled in (its consent box shows once an e-mail is given) and ticked,
    # and back; then the forgotten password's form.
    sign_up newplayer
    on 4-2; at 500; tap 80 225
    on 4-2; at 1000; tap 36 299
    on 4-1; at 1500; tap 309 274
    on 4-3; at 1500; field 240 136 demo
    on 4-3; at 500; tap 444 299
    box 4-6 password_sent
    on 4-3; at 1000; tap 36 299
    # Last, as a failed step here stalls only what follows it: the message boxes, each
    # shot and touched away, and typed punctuation and Japanese in the forms. Logging in
    # again (first with no name): adding oneself as a friend, then a name of marks no name holds.
    on 4-1; at 1500; tap 240 231
    box 4-6 no_user_name
    on 4-1; at 1000; field 240 104 demo
    on 4-1; at 500; field 240 153 demo
    on 4-1; at 500; tap 240 231
    on 3-0; at 1500; tap 353 64
    on 2-1; at 1500; tap 411 38
    on 7; at 500; echo "$t text demo"; at 200; key 13
    box 2-9 own_name
    on 2-1; at 1000; tap 411 38
    on 7; at 500; echo "$t text «ann»"; at 200; key 13
    box 2-9 no_such_player
    on 2-1; at 1000; tap 36 299
    # A message: sent with no recipient, then with no text, then written with
    # punctuation and Japanese, and sent.
    on 3-0; at 1500; tap 353 103
    on 8-0; at 2000; tap 139 274
    on 8-2; at 1000; tap 444 299
    box 8-5 no_recipient
    on 8-2; at 1000; field 240 77 demo
    on 8-2; at 1000; tap 444 299
    box 8-5 no_text
    on 8-2; at 1000; tap 240 180
    on 7; at 500; echo "$t text « Déjà vu » – l’été… ¡Sí! ¿Qué? 日本語です。"; at 500; echo "$t shot typed_message"; at 300; tap 424 143
    on 8-2; at 1500; echo "$t shot message_form"; at 300; tap 444 299
    box 8-5 message_sent
    on 8-0; at 1500; tap 36 299
    # A chat line with the same marks, then leaving through its question.
    on 3-0; at 1500; tap 402 245
    on 6-1; at 2000; tap 240 300
    on 7; at 1000; echo "$t text « Ça va ? » – oui… l’œuf, 「こんにちは」"; at 500; echo "$t shot typed_chat"; at 300; tap 443 143
    on 6-1; at 3000; echo "$t shot chat_line"; at 300; tap 39 256
    on 6-4; at 1000; tap 302 206
    # Logged out; signing up with a name of marks a name may not hold, then a fair one.
    sign_up "new»player"
    on 4-2; at 500; tap 230 266
    box 4-6 bad_name
    # The name's field again: its marks rubbed out with the back key, a fair name typed.
    on 4-2; at 1000; refield 142 119 new_@LANG@
    on 4-2; at 500; tap 230 266
    on 4-6; at 1000; echo "$t shot box_account_ready"; at 300; tap 175 206
    # The stand-in's account "full": its trophies on this device are another account's; the
    # same password as the old one; a photo more than its ten (the replace grid, then the
    # service refuses the photo); the chat, whose friend list the service refuses, and an
    # invitation into the full chat; the messages, as its chat connection is taken over.
    on 4-1; at 1000; refield 240 104 full
    on 4-1; at 500; refield 240 153 full
    on 4-1; at 500; tap 240 231
    on 3-0; at 1500; tap 221 245
    on 3-5; at 1500; echo "$t shot box_trophies_other_account"; at 300; tap 175 206
    on 3-0; at 1500; tap 312 245
    on 1-1; at 1500; tap 360 204
    on 1-4; at 1000; field 238 92 full
    on 1-4; at 500; field 238 152 full
    on 1-4; at 500; field 238 212 full
    on 1-4; at 500; tap 238 272
    box 1-8 same_password
    on 1-1; at 1000; tap 189 126
    on 1-2; at 3000; tap 110 140
    at 2000; key 39; at 500; key 37; at 500; key 13
    on 1-5; at 1000; echo "$t shot box_too_many_avatars"; at 300; tap 302 206
    on 1-6; at 1500; echo "$t shot replace_avatar"; at 300; tap 80 125
    box 1-8 picture_refused
    on 1-2; at 1000; tap 36 299
    on 1-1; at 1000; tap 36 299
    on 3-0; at 1500; tap 402 245
    box 6-7 room_gone
    # Seven rooms more, eight in all, the most: the new-room tab each time right of the
    # last room's; the invite button (its friend list refused again); another player's
    # invitation then comes, and accepting it meets the full chat.
    for r in 1 2 3 4 5 6 7; do on 6-1; at 1500; tap $((60 * r + 30)) 11; done
    on 6-1; at 2000; tap 39 164
    on 6-7; at 700; tap 240 160
    on 10; at 1500; echo "$t shot room_invitation"; at 300; tap 302 206
    at 1000; echo "$t shot box_room_full"; at 300; tap 240 160
    on 6-1; at 2000; tap 39 256
    on 6-4; at 1000; tap 302 206
    on 3-0; at 1500; tap 353 103
    on 11; at 1500; echo "$t shot box_connection_lost"; at 300; tap 240 160
    on 4-1; at 1500; shoot "$t"; echo "$t end"
  } >"$input"
  # The languages' runs share the servers: each signs up a name of its own.
  for l in "${langs[@]}"; do sed "s/@LANG@/$l/g" "$input" >"$out/inputs/online_$l.input"; done
  runs+=("online 16000 data --returning-player 1 --seed 3 --input $out/inputs/online_@LANG@.input --pictures $out/pictures")
fi
if [ -n "${GALLERY_RUNS:-}" ]; then
  kept=()
  for r in "${runs[@]}"; do
    case " $GALLERY_RUNS " in *" ${r%% *} "*) kept+=("$r") ;; esac
  done
  runs=("${kept[@]}")
fi

start=$SECONDS
run_pids=()
online_run=""
for lang in "${langs[@]}"; do
  for r in "${runs[@]}"; do
    # The online runs log in to the one demo account: one language after the other, below.
    if [ "${r%% *}" = online ]; then online_run="$r"; continue; fi
    # shellcheck disable=SC2086
    run_one "$lang" $r &
    run_pids+=($!)
    # The servers run in the background too: they do not count against the jobs.
    while [ "$(jobs -rp | grep -vx "${servers_pid:-none}" | wc -l)" -ge "$jobs" ]; do wait -n || true; done
  done
done
if [ -n "$online_run" ]; then
  for lang in "${langs[@]}"; do
    chat_events "$(wc -l <"$out/online-servers/servers.log")" &
    events=$!
    # shellcheck disable=SC2086
    run_one "$lang" $online_run
    kill "$events" 2>/dev/null || true
    wait "$events" 2>/dev/null || true
  done
fi
# Only the runs: the servers go on until stopped.
for p in "${run_pids[@]}"; do wait "$p" || true; done
rm -rf "$out/work"

stop_servers
if [ -n "$online_skip" ]; then
  echo "gallery: no online screens: $online_skip"
fi
for lang in "${langs[@]}"; do
  # In the order they were shot within each run, the runs in the order above.
  shots=()
  for r in "${runs[@]}"; do
    name="${r%% *}"
    while IFS= read -r f; do shots+=("$f"); done < <(ls "$out/$lang/$name"/*.png 2>/dev/null \
      | awk -F_ '{ n = $NF; sub(/\.png$/, "", n); print n "\t" $0 }' | sort -n | cut -f2-)
  done
  "$build/tools/cortex_sheet" "$out/$lang/sheet.png" "${shots[@]}" | sed "s|$out/$lang/||" >"$out/$lang/sheet.txt"
  echo "$lang: ${#shots[@]} pictures, $out/$lang/sheet.png"
done
echo "gallery made in $((SECONDS - start)) s"

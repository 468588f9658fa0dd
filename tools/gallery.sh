#!/usr/bin/env bash
# A gallery of the game's screens on the demo data, for looking at them: the replay
# scripts' input files and a play of several minigames, each run headless on the stepped
# clock with a screenshot a moment after every change of state (and every
# GALLERY_EVERY frames while it holds), in each language asked for, plus a contact sheet
# per language:
#
#   tools/gallery.sh [LANG...]        (default: en de; codes en fr es de it ja)
#
# Pictures go to build/gallery/<lang>/<run>/<state>_<frame>.png, the sheet to
# build/gallery/<lang>/sheet.png and its numbering to sheet.txt. GALLERY_GAMES
# overrides the list of minigames played; GALLERY_RUNS (names such as "daily_tests
# game_Cube") keeps only those runs. Builds what it needs first.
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
# The runs, one a line: name, frames, data (data or music-data), the replay's arguments.
runs=(
  "menus 1210 data --mode 6 --minigame Balance --unlock-all 1 --input $scripts/menu_replay.input"
  "first_play 4300 data --returning-player 1 --seed 3 --input $scripts/first_play_replay.input"
  "brain_test 3300 data --returning-player 1 --seed 3 --input $scripts/brain_test_replay.input"
  "daily_tests 4000 data --returning-player 1 --brain-tests 2 --seed 3 --input $scripts/daily_tests_replay.input"
  "charts_options 2600 data --returning-player 1 --seed 3 --input $scripts/profile_pages_replay.input"
  "main 1651 data --returning-player 1 --unlock-all 1 --input $scripts/game_replay.input"
  "music 620 music-data --mode 6 --minigame Balance --unlock-all 1 --music @WORK@/../music --input $scripts/music_replay.input"
  "catalogue 990 data --returning-player 1 --unlock-all 1 --seed 3 --input $scripts/catalogue_replay.input"
)

# Minigames in brain training: the tutorial left by the title bar's button, then taps in
# turn through a few puzzles (window points "x y"), as the minigame scripts play them.
declare -A taps=(
  [StressBus]="431 127;134 217;168 150;200 217"
  [Square]="431 160;140 120;200 90;260 150"
  [SnowGazer]="157 280;323 280"
  [Hohiha]="169 172;329 172;249 150"
  [FinishLine]="133 110;240 110;240 160;293 210;186 160"
  [CubeCompare]="240 113;240 173;240 233"
  [BallGazer]="152 281;211 281;269 281;328 281"
)
default_taps="200 110;280 110;200 210;280 210"
games="${GALLERY_GAMES:-StressBus Square SnowGazer Hohiha FinishLine CubeCompare BallGazer PushOver Cube MathLogic Triangles AnimalCounter}"
mkdir -p "$out/inputs"
for g in $games; do
  input="$out/inputs/$g.input"
  { echo "9000 down 441 18"; echo "9050 up 441 18"; } >"$input"
  t=10500
  IFS=';' read -ra points <<<"${taps[$g]:-$default_taps}"
  for round in 1 2 3 4; do
    for p in "${points[@]}"; do
      echo "$t down $p" >>"$input"
      echo "$((t + 60)) up $p" >>"$input"
      t=$((t + 700))
    done
  done
  runs+=("game_$g $((t / 33 + 60)) data --mode 6 --minigame $g --unlock-all 1 --input $input")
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
  local args=()
  for a in "$@"; do args+=("${a//@WORK@/$work}"); done
  if ! (cd "$work" && SDL_VIDEODRIVER=offscreen ALSOFT_DRIVERS=null "$build/tools/cortex_replay" \
      --data "$work/data" --docs "$work/docs" --lang "$lang" --frames "$frames" \
      --shot-dir "$shots" --shot-every "$every" "${args[@]}" >"$shots/states.txt" 2>"$shots/errors.txt"); then
    echo "gallery: $lang $name failed (see $shots/errors.txt)" >&2
  fi
}

if [ -n "${GALLERY_RUNS:-}" ]; then
  kept=()
  for r in "${runs[@]}"; do
    case " $GALLERY_RUNS " in *" ${r%% *} "*) kept+=("$r") ;; esac
  done
  runs=("${kept[@]}")
fi

start=$SECONDS
for lang in "${langs[@]}"; do
  for r in "${runs[@]}"; do
    # shellcheck disable=SC2086
    run_one "$lang" $r &
    while [ "$(jobs -rp | wc -l)" -ge "$jobs" ]; do wait -n || true; done
  done
done
wait
rm -rf "$out/work"

echo "No online screens: no replay script reaches them yet (the leaderboard and the online"
echo "compare views need the stand-in and a script of their own)."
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

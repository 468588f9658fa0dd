# The read-back's runs and floors, read by tests/CMakeLists.txt (which makes a test of each
# run in each language, that makes its pictures and reads them, and one per language that
# holds its floors on the sums of its runs' counts) and by the scripts beside this file.

# The runs, as tools/gallery.sh names them: name|frames|arguments, @SHOTS@ the run's folder.
# The minigames' runs are made by shots.cmake from tools/gallery/taps.txt.
set(READBACK_MINIGAMES NumberHunter NumberOrder LogicHunter AnimalCounter CasinoChips SailorFrog TroutRoute)
# The pictures read are taken at frame 534 of each minigame's run.
set(READBACK_MINIGAME_FRAMES 540)
set(READBACK_RUNS
  "main|1651|--returning-player 1 --unlock-all 1 --input @SCRIPTS@/game_replay.input --shot 974:@SHOTS@/quit_question_974.png --shot 1353:@SHOTS@/help_1353.png --shot 1504:@SHOTS@/about_1504.png"
  "charts_options|1700|--returning-player 1 --seed 3 --input @SCRIPTS@/profile_pages_replay.input --shot 465:@SHOTS@/chart_brain_465.png --shot 750:@SHOTS@/chart_stress_750.png --shot 930:@SHOTS@/chart_vision_930.png")
foreach(_game ${READBACK_MINIGAMES})
  list(APPEND READBACK_RUNS "game_${_game}|${READBACK_MINIGAME_FRAMES}|--mode 6 --minigame ${_game} --unlock-all 1 --seed 3 --input @WORK@/${_game}.input")
endforeach()

# Each language's floor of words is what the fonts give today (100 % in English, 93.8 % in
# French, 98.0 % in German, its sharp s expected as the capitals draw it, "SS"; 96.6 % in
# Spanish, 97.4 % in Italian, where the coach plate's letter-spaced "COACH A" reads as one
# word and the chart's bubble's lone "I" as a bar, both whole at 1:1; the art before its
# accents were drawn anew gives 91.5, 91.9, 87.0 (its sharp s not yet expected as SS), 87.5
# and 91.6 on the same parts and words, and misreads a number in French, German and
# Spanish: French reads its small accented letters better than accents over full capitals),
# and every number reads (51 of 51) (the same on every run: the clock is stepped and
# tesseract has no randomness): a font that breaks a letter used across the screens falls
# under the floor, and a figure misread fails, as it is a wrong answer. Raise the floors as
# the fonts read better.
# language|floor|numbers misread
set(READBACK_LANGS "en|100.0|0" "fr|93.8|0" "de|98.0|0" "es|96.6|0" "it|97.4|0")
# The languages read in the normal build alone: the sanitizer build reads English and
# French, which run the same code on the same screens.
set(READBACK_UNSANITIZED_LANGS de es it)

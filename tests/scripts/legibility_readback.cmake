# The words of the title bars, menu cards, main menu buttons, statistics, the coach's
# choice and bubbles, the charts' titles and the minigames' prompts, with the numbers they
# ask about, read back with tesseract from screenshots of replayed runs in English and
# French, against the PO texts and numbers drawn there (tools/readback/gallery.txt): a
# font change that breaks letters loses words, and one that makes a figure read as
# another fails at once. The runs are those of tools/gallery.sh, on the stepped clock, cut
# short once the pictures read here are taken. Skipped when tesseract is not installed
# (tools/setup.sh installs it).
find_program(_tesseract tesseract)
if(NOT _tesseract)
  message("SKIPPED: tesseract is not installed (tools/setup.sh installs tesseract-ocr and its language data)")
  return()
endif()
execute_process(COMMAND "${_tesseract}" --list-langs OUTPUT_VARIABLE _have ERROR_VARIABLE _have_err)
foreach(_data eng fra)
  if(NOT _have MATCHES "(^|\n)${_data}(\n|$)")
    message(FATAL_ERROR "tesseract has no ${_data} language data (tools/setup.sh installs tesseract-ocr-${_data}):\n${_have}${_have_err}")
  endif()
endforeach()

include("${CMAKE_CURRENT_LIST_DIR}/common/replay.cmake")
replay_datagen()
# Servers nobody listens on, as the gallery gives them.
file(WRITE "${WORK_DIR}/data/igpservers" "Catalogue: 127.0.0.1:1\nRedirect: 127.0.0.1:1\nHost header: 127.0.0.1\nProbe: 127.0.0.1:1\n")
set(_scripts "${SOURCE_DIR}/tests/scripts")

# The minigames as the gallery plays them: the tutorial left, then the taps of
# tools/gallery/taps.txt in turn, 700 ms apart, for as many frames as the run is given.
file(READ "${SOURCE_DIR}/tools/gallery/taps.txt" _taps)
set(_minigames NumberHunter NumberOrder LogicHunter AnimalCounter CasinoChips SailorFrog TroutRoute)
# The pictures read are taken at frame 534 of each minigame's run.
set(_minigame_frames 540)
set(_runs
  "main|1651|--returning-player 1 --unlock-all 1 --input ${_scripts}/game_replay.input --shot 974:@SHOTS@/quit_question_974.png --shot 1353:@SHOTS@/help_1353.png --shot 1504:@SHOTS@/about_1504.png"
  "charts_options|1700|--returning-player 1 --seed 3 --input ${_scripts}/profile_pages_replay.input --shot 465:@SHOTS@/chart_brain_465.png --shot 750:@SHOTS@/chart_stress_750.png --shot 930:@SHOTS@/chart_vision_930.png")
foreach(_game ${_minigames})
  set(_points "200 110;280 110;200 210;280 210")
  if(_taps MATCHES "\n${_game} ([^\n]*)")
    set(_points "${CMAKE_MATCH_1}")
  endif()
  set(_input "9000 down 441 18\n9050 up 441 18\n")
  math(EXPR _last "${_minigame_frames} * 33")
  set(_t 10500)
  while(_t LESS _last)
    foreach(_p ${_points})
      math(EXPR _up "${_t} + 60")
      string(APPEND _input "${_t} down ${_p}\n${_up} up ${_p}\n")
      math(EXPR _t "${_t} + 700")
    endforeach()
  endwhile()
  file(WRITE "${WORK_DIR}/${_game}.input" "${_input}")
  list(APPEND _runs "game_${_game}|${_minigame_frames}|--mode 6 --minigame ${_game} --unlock-all 1 --seed 3 --input ${WORK_DIR}/${_game}.input")
endforeach()

foreach(_lang en fr)
  foreach(_run ${_runs})
    string(REPLACE "|" ";" _run "${_run}")
    list(GET _run 0 _name)
    list(GET _run 1 _frames)
    list(GET _run 2 _args)
    set(_shots "${WORK_DIR}/shots/${_lang}/${_name}")
    string(REPLACE "@SHOTS@" "${_shots}" _args "${_args}")
    separate_arguments(_args UNIX_COMMAND "${_args}")
    file(REMOVE_RECURSE "${WORK_DIR}/docs")
    file(MAKE_DIRECTORY "${_shots}")
    replay_run(FRAMES ${_frames} ARGS ${_args} --lang ${_lang} --shot-dir "${_shots}" --shot-every 240)
  endforeach()
endforeach()

# Each language's floor of words stands a word under what the fonts give (91.4 % in
# English, 84.8 % in French), and every number reads (51 of 51) (the same on every run:
# the clock is stepped and tesseract has no randomness): a font that breaks a letter used
# across the screens falls under the floor, and a figure misread fails, as it is a wrong
# answer. Raise the floors as the fonts read better.
set(_failed "")
foreach(_floor "en|90.6|0" "fr|84|0")
  string(REPLACE "|" ";" _floor "${_floor}")
  list(GET _floor 0 _lang)
  list(GET _floor 1 _min)
  list(GET _floor 2 _misread)
  execute_process(
    COMMAND "${BINARY_DIR}/tools/cortex_readback" --po "${SOURCE_DIR}/po" --manifest "${SOURCE_DIR}/tools/readback/gallery.txt"
      --shots "${WORK_DIR}/shots" --min ${_min} --numbers ${_misread} ${_lang}
    RESULT_VARIABLE _rc OUTPUT_VARIABLE _out ERROR_VARIABLE _err)
  message("${_out}${_err}")
  if(NOT _rc EQUAL 0)
    list(APPEND _failed "${_lang} (under ${_min} % of words or over ${_misread} numbers misread, cortex_readback exited with ${_rc})")
  endif()
endforeach()
if(_failed)
  message(FATAL_ERROR "fewer words or numbers read back than the fonts gave: ${_failed}")
endif()

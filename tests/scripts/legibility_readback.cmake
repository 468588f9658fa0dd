# The words of the title bars, menu cards, main menu buttons, statistics and the coach's
# choice read back with tesseract from screenshots of replayed runs in English and French,
# against the PO texts drawn there (tools/readback/gallery.txt): a font change that breaks
# letters loses words. The runs are those of tools/gallery.sh, on the stepped clock.
# Skipped when tesseract is not installed (tools/setup.sh installs it).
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
foreach(_lang en fr)
  foreach(_run
      "main|1651|--returning-player 1 --unlock-all 1 --input ${_scripts}/game_replay.input"
      "charts_options|1700|--returning-player 1 --seed 3 --input ${_scripts}/profile_pages_replay.input")
    string(REPLACE "|" ";" _run "${_run}")
    list(GET _run 0 _name)
    list(GET _run 1 _frames)
    list(GET _run 2 _args)
    separate_arguments(_args UNIX_COMMAND "${_args}")
    file(REMOVE_RECURSE "${WORK_DIR}/docs")
    file(MAKE_DIRECTORY "${WORK_DIR}/shots/${_lang}/${_name}")
    replay_run(FRAMES ${_frames} ARGS ${_args} --lang ${_lang}
      --shot-dir "${WORK_DIR}/shots/${_lang}/${_name}" --shot-every 240)
  endforeach()
endforeach()

# Each language's floor stands a word under what the fonts give (71.8 % in English, 62.8 %
# in French, the same on every run: the clock is stepped and tesseract has no randomness):
# a font that breaks a letter used across the screens falls under it. Raise them as the
# fonts read better.
set(_failed "")
foreach(_floor "en|69" "fr|60")
  string(REPLACE "|" ";" _floor "${_floor}")
  list(GET _floor 0 _lang)
  list(GET _floor 1 _min)
  execute_process(
    COMMAND "${BINARY_DIR}/tools/cortex_readback" --po "${SOURCE_DIR}/po" --manifest "${SOURCE_DIR}/tools/readback/gallery.txt"
      --shots "${WORK_DIR}/shots" --min ${_min} ${_lang}
    RESULT_VARIABLE _rc OUTPUT_VARIABLE _out ERROR_VARIABLE _err)
  message("${_out}${_err}")
  if(NOT _rc EQUAL 0)
    list(APPEND _failed "${_lang} (under ${_min} %, cortex_readback exited with ${_rc})")
  endif()
endforeach()
if(_failed)
  message(FATAL_ERROR "fewer words read back than the fonts gave: ${_failed}")
endif()

# One run of the read-back in one language (RUN and LANG, as runs.cmake lists them):
# replayed as tools/gallery.sh replays it, on the stepped clock, cut short once the pictures
# read are taken, into SHOTS/RUN/LANG/RUN, then its parts of tools/readback/gallery.txt read
# back with tesseract against the PO texts and numbers drawn there. Its counts of words and
# numbers read go to COUNTS (one line, as cortex_readback prints it), made afresh: the
# language's floors are held on the sums of its runs' counts (floor.cmake), so that the
# runs, each a test, read in parallel.
include("${CMAKE_CURRENT_LIST_DIR}/tesseract.cmake")
readback_need_tesseract("${LANG}")
include("${CMAKE_CURRENT_LIST_DIR}/runs.cmake")
include("${CMAKE_CURRENT_LIST_DIR}/../common/replay.cmake")

set(_shots "${SHOTS}/${RUN}/${LANG}/${RUN}")
file(REMOVE_RECURSE "${_shots}")
file(REMOVE "${COUNTS}")
set(_args "")
foreach(_run ${READBACK_RUNS})
  string(REPLACE "|" ";" _run "${_run}")
  list(GET _run 0 _name)
  if(_name STREQUAL RUN)
    list(GET _run 1 _frames)
    list(GET _run 2 _args)
  endif()
endforeach()
if(_args STREQUAL "")
  message(FATAL_ERROR "no read-back run ${RUN} in runs.cmake")
endif()

replay_datagen()
# Servers nobody listens on, as the gallery gives them.
file(WRITE "${WORK_DIR}/data/igpservers" "Catalogue: 127.0.0.1:1\nRedirect: 127.0.0.1:1\nHost header: 127.0.0.1\nProbe: 127.0.0.1:1\n")

# The minigames as the gallery plays them: the tutorial left, then the taps of
# tools/gallery/taps.txt in turn, 700 ms apart, for as many frames as the run is given.
if(RUN MATCHES "^game_(.*)$")
  set(_game "${CMAKE_MATCH_1}")
  file(READ "${SOURCE_DIR}/tools/gallery/taps.txt" _taps)
  set(_points "200 110;280 110;200 210;280 210")
  if(_taps MATCHES "\n${_game} ([^\n]*)")
    set(_points "${CMAKE_MATCH_1}")
  endif()
  set(_input "9000 down 441 18\n9050 up 441 18\n")
  math(EXPR _last "${_frames} * 33")
  set(_t 10500)
  while(_t LESS _last)
    foreach(_p ${_points})
      math(EXPR _up "${_t} + 60")
      string(APPEND _input "${_t} down ${_p}\n${_up} up ${_p}\n")
      math(EXPR _t "${_t} + 700")
    endforeach()
  endwhile()
  file(WRITE "${WORK_DIR}/${_game}.input" "${_input}")
endif()

string(REPLACE "@SHOTS@" "${_shots}" _args "${_args}")
string(REPLACE "@SCRIPTS@" "${SOURCE_DIR}/tests/scripts" _args "${_args}")
string(REPLACE "@WORK@" "${WORK_DIR}" _args "${_args}")
separate_arguments(_args UNIX_COMMAND "${_args}")
file(REMOVE_RECURSE "${WORK_DIR}/docs")
file(MAKE_DIRECTORY "${_shots}")
replay_run(FRAMES ${_frames} ARGS ${_args} --lang ${LANG} --shot-dir "${_shots}" --shot-every 240)

execute_process(
  COMMAND "${BINARY_DIR}/tools/cortex_readback" --po "${SOURCE_DIR}/po" --manifest "${SOURCE_DIR}/tools/readback/gallery.txt"
    --shots "${SHOTS}/${RUN}" ${LANG}
  RESULT_VARIABLE _rc OUTPUT_VARIABLE _out ERROR_VARIABLE _err)
message("${_out}${_err}")
if(NOT _rc EQUAL 0)
  message(FATAL_ERROR "cortex_readback exited with ${_rc}")
endif()
if(NOT _out MATCHES "(^|\n)(${LANG}: [0-9]+ of [0-9]+ words read back [^\n]*, [0-9]+ of [0-9]+ numbers, on [0-9]+ parts)")
  message(FATAL_ERROR "cortex_readback printed no counts for ${LANG}")
endif()
file(WRITE "${COUNTS}" "${CMAKE_MATCH_2}\n")

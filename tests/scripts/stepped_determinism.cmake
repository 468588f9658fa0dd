# On the stepped clock with a fixed seed and day, the same input gives the same run: the
# returning player's way from the poster through the menus, a minigame and the help page,
# replayed twice, writes the same state lines and byte-identical screenshots.
include("${CMAKE_CURRENT_LIST_DIR}/common/replay.cmake")
replay_datagen()
set(_frames 1651)
set(_at 341 560 640 1351)
foreach(_run a b)
  file(REMOVE_RECURSE "${WORK_DIR}/docs")
  set(_shots)
  foreach(_f ${_at})
    list(APPEND _shots "${_f}:${_run}${_f}")
  endforeach()
  replay_run(FRAMES ${_frames} SHOTS ${_shots}
    ARGS --returning-player 1 --unlock-all 1 --seed 3 --date 2026-03-04
      --input "${SOURCE_DIR}/tests/scripts/game_replay.input")
  set(_lines_${_run} "${_lines}")
endforeach()
if(NOT _lines_a STREQUAL _lines_b)
  message(FATAL_ERROR "the two runs went different ways:\n${_lines_a}\n---\n${_lines_b}")
endif()
# The run passed a minigame and a page, or the comparison says little.
if(NOT _lines_a MATCHES "mode 6 state 2" OR NOT _lines_a MATCHES "overlay 1")
  message(FATAL_ERROR "the run did not reach the minigame and the information page:\n${_lines_a}")
endif()
foreach(_f ${_at})
  file(SHA256 "${WORK_DIR}/a${_f}.png" _ha)
  file(SHA256 "${WORK_DIR}/b${_f}.png" _hb)
  if(NOT _ha STREQUAL _hb)
    message(FATAL_ERROR "frame ${_f} differs between the two runs (a${_f}.png, b${_f}.png)")
  endif()
endforeach()

# What every replay script does around its own checks: fresh demo data in WORK_DIR, then
# cortex_replay on it without a sound device, stopped at the first failure. Included by
# the scripts beside this folder; this folder holds no test of its own.

# replay_datagen([ARG...]): an empty WORK_DIR with the demo data in WORK_DIR/data; the
# arguments go to cortex_datagen before the data folder.
function(replay_datagen)
  file(REMOVE_RECURSE "${WORK_DIR}")
  file(MAKE_DIRECTORY "${WORK_DIR}")
  set(_tool "${BINARY_DIR}/tools/cortex_datagen")
  if(ARGN)
    execute_process(COMMAND "${_tool}" ${ARGN} "${WORK_DIR}/data"
      RESULT_VARIABLE _rc OUTPUT_QUIET ERROR_VARIABLE _err)
    if(NOT _rc EQUAL 0)
      message(FATAL_ERROR "cortex_datagen exited with ${_rc}\n${_err}")
    endif()
    return()
  endif()
  # The plain demo data is made once per build of the generator and copied from there
  # (the game tests keep the same cache, tests/support/DemoData.h, under their own stamp).
  file(TIMESTAMP "${_tool}" _stamp "%Y%m%d%H%M%S" UTC)
  file(SIZE "${_tool}" _size)
  set(_cache "${BINARY_DIR}/tests/tmp/demo-cache/script-${_stamp}-${_size}")
  if(NOT EXISTS "${_cache}/data/.complete")
    string(RANDOM LENGTH 12 _tag)
    set(_made "${_cache}-making-${_tag}")
    execute_process(COMMAND "${_tool}" "${_made}/data" RESULT_VARIABLE _rc OUTPUT_QUIET ERROR_VARIABLE _err)
    if(NOT _rc EQUAL 0)
      file(REMOVE_RECURSE "${_made}")
      message(FATAL_ERROR "cortex_datagen exited with ${_rc}\n${_err}")
    endif()
    file(TOUCH "${_made}/data/.complete")
    # A process that raced here and lost keeps the winner's copy.
    file(RENAME "${_made}" "${_cache}" RESULT _renamed)
    file(REMOVE_RECURSE "${_made}")
  endif()
  file(COPY "${_cache}/data" DESTINATION "${WORK_DIR}" PATTERN ".complete" EXCLUDE)
endfunction()

# replay_run(FRAMES N [SHOTS FRAME:NAME...] ARGS ARG...): cortex_replay on WORK_DIR/data
# and WORK_DIR/docs for N frames with the arguments, saving WORK_DIR/NAME.png at each
# FRAME. Fails unless it ends cleanly after N frames with every screenshot saved. Sets in
# the caller: _out and _err, the replay's output and errors, and _lines, its lines of
# the game state, one a line (their semicolons turned into commas).
function(replay_run)
  cmake_parse_arguments(_r "" "FRAMES" "SHOTS;ARGS" ${ARGN})
  set(_shots)
  foreach(_s ${_r_SHOTS})
    string(REGEX REPLACE ":.*" "" _frame "${_s}")
    string(REGEX REPLACE "^[^:]*:" "" _name "${_s}")
    list(APPEND _shots --shot "${_frame}:${WORK_DIR}/${_name}.png")
  endforeach()
  set(ENV{ALSOFT_DRIVERS} null)
  execute_process(
    COMMAND "${BINARY_DIR}/tools/cortex_replay" --data "${WORK_DIR}/data" --docs "${WORK_DIR}/docs"
      ${_r_ARGS} --frames ${_r_FRAMES} ${_shots}
    WORKING_DIRECTORY "${WORK_DIR}"
    RESULT_VARIABLE _rc OUTPUT_VARIABLE _out ERROR_VARIABLE _err)
  if(NOT _rc EQUAL 0)
    message(FATAL_ERROR "cortex_replay exited with ${_rc}\n${_out}\n${_err}")
  endif()
  if(NOT _out MATCHES "replay ended after ${_r_FRAMES} frames")
    message(FATAL_ERROR "the replay stopped early:\n${_out}\n${_err}")
  endif()
  foreach(_s ${_r_SHOTS})
    string(REGEX REPLACE "^[^:]*:" "" _name "${_s}")
    if(NOT EXISTS "${WORK_DIR}/${_name}.png")
      message(FATAL_ERROR "no screenshot ${_name}.png\n${_err}")
    endif()
  endforeach()
  string(REPLACE ";" "," _plain "${_out}")
  string(REGEX MATCHALL "frame [0-9]+: game state [0-9]+[^\n]*" _lines "${_plain}")
  string(REPLACE ";" "\n" _lines "${_lines}")
  set(_out "${_out}" PARENT_SCOPE)
  set(_err "${_err}" PARENT_SCOPE)
  set(_lines "${_lines}" PARENT_SCOPE)
endfunction()

# The console log: a headless run on the demo data prints nothing by default, --verbose
# prints every line (the engine's, the avatars' and the game's), CORTEX_LOG picks a
# category or a level, and a warning shows without asking.
include("${CMAKE_CURRENT_LIST_DIR}/common/replay.cmake")
replay_datagen()
set(ENV{ALSOFT_DRIVERS} null)
unset(ENV{CORTEX_LOG})

# run_game(NAME [ARG...]): 300 stepped frames from a fresh documents folder; sets
# _out and _err in the caller.
function(run_game name)
  file(REMOVE_RECURSE "${WORK_DIR}/docs-${name}")
  execute_process(
    COMMAND "${CORTEX}" --headless --stepped --seed 7 --frames 300 --data "${WORK_DIR}/data"
      --docs "${WORK_DIR}/docs-${name}" ${ARGN}
    WORKING_DIRECTORY "${WORK_DIR}"
    RESULT_VARIABLE _rc OUTPUT_VARIABLE _o ERROR_VARIABLE _e)
  if(NOT _rc EQUAL 0)
    message(FATAL_ERROR "${name}: cortex exited with ${_rc}\n${_o}\n${_e}")
  endif()
  set(_out "${_o}" PARENT_SCOPE)
  set(_err "${_e}" PARENT_SCOPE)
endfunction()

# expect(NAME TEXT REGEX...): each pattern is found in TEXT.
function(expect name text)
  foreach(_p ${ARGN})
    if(NOT text MATCHES "${_p}")
      message(FATAL_ERROR "${name}: no line matching '${_p}' in:\n${text}")
    endif()
  endforeach()
endfunction()

# reject(NAME TEXT REGEX...): no pattern is found in TEXT.
function(reject name text)
  foreach(_p ${ARGN})
    if(text MATCHES "${_p}")
      message(FATAL_ERROR "${name}: a line matching '${_p}' in:\n${text}")
    endif()
  endforeach()
endfunction()

# Quiet by default: nothing at all on the demo data.
run_game(quiet)
if(NOT _out STREQUAL "" OR NOT _err STREQUAL "")
  message(FATAL_ERROR "the default run printed:\n${_out}\n--- errors ---\n${_err}")
endif()

# --verbose: the lines of every subsystem, information on the standard output.
set(_engine "Loaded texture: [^\n]*country.png" "OpenGL driver version is not 1.2 or better." "Using renderer: ")
set(_avatar "release tex id: 0 ")
run_game(verbose --verbose)
expect(verbose "${_out}" ${_engine} ${_avatar})
reject(verbose "${_err}" "Loaded texture")

# CORTEX_LOG=debug is --verbose.
set(ENV{CORTEX_LOG} debug)
run_game(debug)
expect(debug "${_out}" ${_engine} ${_avatar})

# A category list shows only those categories' information.
set(ENV{CORTEX_LOG} engine)
run_game(engine)
expect(engine "${_out}" ${_engine})
reject(engine "${_out}" ${_avatar})
set(ENV{CORTEX_LOG} "avatar=debug, engine=error")
run_game(avatar)
expect(avatar "${_out}" ${_avatar})
reject(avatar "${_out}" ${_engine})

# An unknown word is named, and the rest of the list still applies.
set(ENV{CORTEX_LOG} "engine,bogus")
run_game(unknown)
expect(unknown "${_err}" "CORTEX_LOG: unknown 'bogus'")
expect(unknown "${_out}" ${_engine})
unset(ENV{CORTEX_LOG})

# No sound device (OpenAL's ALSA output over an ALSA setup that names no card): the game
# says so once and plays on; the audio libraries' own complaints and the failing effects
# and songs stay in the sound log's information, however often the game asks for sound.
file(WRITE "${WORK_DIR}/no-card.conf" "")
set(ENV{ALSOFT_DRIVERS} alsa)
set(ENV{ALSA_CONFIG_PATH} "${WORK_DIR}/no-card.conf")
# The sanitizer build's leak check lists the suppressions it used on the same stream.
set(ENV{LSAN_OPTIONS} print_suppressions=0)
file(REMOVE_RECURSE "${WORK_DIR}/docs-silent")
execute_process(
  COMMAND "${BINARY_DIR}/tools/cortex_replay" --data "${WORK_DIR}/data" --docs "${WORK_DIR}/docs-silent"
    --returning-player 1 --seed 3 --input "${SOURCE_DIR}/tests/scripts/brain_test_replay.input" --frames 700
  WORKING_DIRECTORY "${WORK_DIR}"
  RESULT_VARIABLE _rc OUTPUT_QUIET ERROR_VARIABLE _e)
unset(ENV{ALSA_CONFIG_PATH})
unset(ENV{LSAN_OPTIONS})
set(ENV{ALSOFT_DRIVERS} null)
if(NOT _rc EQUAL 0)
  message(FATAL_ERROR "silent: cortex_replay exited with ${_rc}\n${_e}")
endif()
if(NOT _e STREQUAL "No sound device: the game plays on without sound\n")
  message(FATAL_ERROR "silent: expected the one line about the missing sound device, got:\n${_e}")
endif()

# A warning shows without --verbose, on the error stream, alone.
file(REMOVE "${WORK_DIR}/data/2d/country.png")
run_game(warning)
expect(warning "${_err}" "Could not open file of texture: [^\n]*country.png")
reject(warning "${_out}${_err}" "Loaded texture" "release tex id")

# SIGTERM and SIGINT (a stopped gallery, timeout, Ctrl-C) end cortex_replay as they end the
# game: it stops drawing, leaves and exits with the game's status, instead of going on
# without frames. Each program is signalled once it draws (a line it prints from a
# frame), then given a generous while to end; one still running after it fails the test.
# Then cortex_replay is stopped at each moment of its start, with each option that sets
# the game up after the start-up, and must end the same way, saying after how many frames:
# a signal already pending when it starts (before its first frame), one raised after the
# logo and after the start-up frame (CORTEX_REPLAY_RAISE), and one in the run; TERM and
# INT in turn.
include("${CMAKE_CURRENT_LIST_DIR}/common/replay.cmake")
replay_datagen()
file(WRITE "${WORK_DIR}/empty.input" "# nothing: the run goes on until it is stopped\n")
file(WRITE "${WORK_DIR}/signal.sh" [=[
# signal.sh NAME SIGNAL READY COMMAND...: runs COMMAND, waits for a line of its output
# matching READY, sends SIGNAL, and prints "NAME SIGNAL status N" once it has ended.
name=$1 sig=$2 ready=$3
shift 3
# Job control: a background job of a script otherwise starts with SIGINT ignored.
set -m
out="$name.$sig.out"
stdbuf -oL "$@" >"$out" 2>"$name.$sig.err" &
pid=$!
for _ in $(seq 1200); do
  grep -q -- "$ready" "$out" && break
  kill -0 "$pid" 2>/dev/null || break
  sleep 0.1
done
if ! grep -q -- "$ready" "$out"; then
  kill -KILL "$pid" 2>/dev/null
  echo "$name never drew a frame"; cat "$out" "$name.$sig.err"; exit 1
fi
kill "-$sig" "$pid"
for _ in $(seq 1200); do
  kill -0 "$pid" 2>/dev/null || break
  sleep 0.1
done
if kill -0 "$pid" 2>/dev/null; then
  kill -KILL "$pid"
  echo "$name still ran two minutes after SIG$sig"; exit 1
fi
wait "$pid"
echo "$name $sig status $?"
]=])
set(ENV{ALSOFT_DRIVERS} null)
# stdbuf loads its small library ahead of the sanitizer build's runtime, which then refuses
# to start; that library only sets the buffering of standard output.
set(ENV{ASAN_OPTIONS} "verify_asan_link_order=0")
foreach(_sig TERM INT)
  # The game's own exit on the signal; its verbose log prints each texture it loads.
  execute_process(COMMAND bash signal.sh game ${_sig} "Loaded texture"
      "${CORTEX}" --headless --stepped --verbose --data "${WORK_DIR}/data" --docs "${WORK_DIR}/docs"
    WORKING_DIRECTORY "${WORK_DIR}" RESULT_VARIABLE _rc OUTPUT_VARIABLE _game ERROR_VARIABLE _err)
  if(NOT _rc EQUAL 0 OR NOT _game MATCHES "game ${_sig} status ([0-9]+)")
    message(FATAL_ERROR "the game on SIG${_sig}: ${_rc}\n${_game}\n${_err}")
  endif()
  set(_expected "${CMAKE_MATCH_1}")
  set(_expected_${_sig} "${_expected}")
  execute_process(COMMAND bash signal.sh replay ${_sig} "^frame "
      "${BINARY_DIR}/tools/cortex_replay" --data "${WORK_DIR}/data" --docs "${WORK_DIR}/docs"
      --input "${WORK_DIR}/empty.input" --frames 100000000
    WORKING_DIRECTORY "${WORK_DIR}" RESULT_VARIABLE _rc OUTPUT_VARIABLE _replay ERROR_VARIABLE _err)
  if(NOT _rc EQUAL 0 OR NOT _replay MATCHES "replay ${_sig} status ([0-9]+)")
    message(FATAL_ERROR "cortex_replay on SIG${_sig}: ${_rc}\n${_replay}\n${_err}")
  endif()
  if(NOT CMAKE_MATCH_1 EQUAL _expected)
    message(FATAL_ERROR "cortex_replay exited with ${CMAKE_MATCH_1} on SIG${_sig}, the game with ${_expected}")
  endif()
  file(READ "${WORK_DIR}/replay.${_sig}.out" _said)
  if(NOT _said MATCHES "replay stopped after [0-9]+ frames: the game was asked to quit")
    message(FATAL_ERROR "cortex_replay did not say why it stopped on SIG${_sig}:\n${_said}")
  endif()
endforeach()

# moments.sh REPLAY ARG...: REPLAY with the arguments, once for each line "SIGNAL MOMENT
# OPTION..." of runs.txt, stopped by SIGNAL at MOMENT, four at a time; the run of line N
# writes stop.N.out, .err and .status. MOMENT "start": the signal is pending, blocked, as
# the program starts; a number: the replay raises it once that many frames are drawn.
file(WRITE "${WORK_DIR}/moments.sh" [=[
# Job control: a background job of a script otherwise starts with SIGINT ignored.
set -m
n=0
while read -r sig moment rest; do
  read -ra options <<<"$rest"
  if [ "$moment" = start ]; then
    run=(perl -MPOSIX -e 'my $s = shift; sigprocmask(SIG_BLOCK, POSIX::SigSet->new(SIGTERM, SIGINT)) or die;
      kill $s, $$; exec @ARGV or die "cannot run $ARGV[0]: $!\n"' "$sig")
  else
    run=(env "CORTEX_REPLAY_RAISE=$sig:$moment")
  fi
  ("${run[@]}" "$@" --docs "docs.$n" "${options[@]}" </dev/null >"stop.$n.out" 2>"stop.$n.err"
    echo $? >"stop.$n.status") &
  n=$((n + 1))
  if [ $((n % 4)) = 0 ]; then wait; fi
done <runs.txt
wait
]=])
# No option, and each that sets the game up after its start-up (its player, unlocks,
# state), at each moment; TERM and INT take turns, so that each option and each moment
# meets both (SDL turns either into the same quit).
set(_options "" "--unlock-all 1" "--mode 6 --minigame Balance" "--returning-player 1 --brain-tests 1 --brain-level 40"
    "--sound-page 1")
set(_runs "")
set(_turn 0)
foreach(_option IN LISTS _options)
  foreach(_moment start 1 2 4)
    math(EXPR _turn "(${_turn} + 1) % 2")
    if(_turn)
      string(APPEND _runs "TERM ${_moment} ${_option}\n")
    else()
      string(APPEND _runs "INT ${_moment} ${_option}\n")
    endif()
  endforeach()
  math(EXPR _turn "(${_turn} + 1) % 2")
endforeach()
file(WRITE "${WORK_DIR}/runs.txt" "${_runs}")
execute_process(COMMAND bash moments.sh "${BINARY_DIR}/tools/cortex_replay" --data "${WORK_DIR}/data"
    --input "${WORK_DIR}/empty.input" --frames 60
  WORKING_DIRECTORY "${WORK_DIR}" RESULT_VARIABLE _rc OUTPUT_VARIABLE _out ERROR_VARIABLE _err)
if(NOT _rc EQUAL 0)
  message(FATAL_ERROR "moments.sh: ${_rc}\n${_out}\n${_err}")
endif()
file(STRINGS "${WORK_DIR}/runs.txt" _runs)
set(_n 0)
set(_failed "")
foreach(_run IN LISTS _runs)
  string(REGEX MATCH "^([A-Z]+) ([a-z0-9]+) ?(.*)$" _ "${_run}")
  set(_sig "${CMAKE_MATCH_1}")
  set(_moment "${CMAKE_MATCH_2}")
  set(_option "${CMAKE_MATCH_3}")
  file(STRINGS "${WORK_DIR}/stop.${_n}.status" _status)
  file(READ "${WORK_DIR}/stop.${_n}.out" _said)
  file(READ "${WORK_DIR}/stop.${_n}.err" _errors)
  set(_frames ${_moment})
  if(_moment STREQUAL "start")
    set(_frames 0)
  endif()
  if(NOT _status EQUAL _expected_${_sig}
      OR NOT _said MATCHES "replay stopped after ${_frames} frames: the game was asked to quit\n"
      OR _errors MATCHES "Assertion failed")
    string(APPEND _failed "SIG${_sig} at ${_moment} with [${_option}]: status ${_status} (the game's "
      "${_expected_${_sig}}), expected \"replay stopped after ${_frames} frames\"\n${_said}${_errors}\n")
  endif()
  math(EXPR _n "${_n} + 1")
endforeach()
if(_failed)
  message(FATAL_ERROR "cortex_replay stopped in its start:\n${_failed}")
endif()

# StressBus in brain training on the demo data: the player memorises the faces in the bus's
# windows, presses ready and, asked about a face, touches the window where that face was
# drawn; the touch must be judged right. A first run finds the window of the asked face
# (the seeded puzzle's right answer) and pictures the faces while they are memorised
# (faces.png, for looking at: each face sits in its window); the second run touches the
# middle of that window's touch area (upper deck y 198-253, lower deck y 299-354, 69 wide
# from 285 or 235 on the 854-wide screen) and pictures the question and the judged answer.
# Then Hohiha: its first level's row of four avatars stands at x 320 and 560, y 440 and
# 580, each taking touches from 60 left to 60 right of its x and from 322 to 182 above its
# y, where its head is drawn (rows.png); a touch on the first avatar's head is judged.
include("${CMAKE_CURRENT_LIST_DIR}/common/replay.cmake")
replay_datagen()

set(_args --mode 6 --minigame StressBus --unlock-all 1 --seed 7 --answers 1)
# A first play of the game starts with its tutorial: the title bar's button 7 leaves it.
set(_skip "at s4_m6-6-StressBus\n3000 down 441 18\n3060 up 441 18\n")
file(WRITE "${WORK_DIR}/none.input" "# past the tutorial; then nothing: the faces stay until ready is pressed\n${_skip}")
file(REMOVE_RECURSE "${WORK_DIR}/docs")
replay_run(FRAMES 360 SHOTS 350:faces ARGS ${_args} --input "${WORK_DIR}/none.input")
if(NOT _out MATCHES "minigame StressBus state 4, right ([0-7]), answer -1")
  message(FATAL_ERROR "StressBus did not come to its answer with the faces shown:\n${_out}")
endif()
set(_window ${CMAKE_MATCH_1})

# The middle of the window's touch area in window points (480 x 320 show design x 67..787
# and y 0..480 at two thirds).
if(_window LESS 4)
  math(EXPR _x "((285 + 69 * ${_window} + 34) * 2 - 134) / 3")
  set(_y 150)
else()
  math(EXPR _x "((235 + 69 * (${_window} - 4) + 34) * 2 - 134) / 3")
  set(_y 217)
endif()

# Times count milliseconds from the first frame of the play: the faces are in their
# windows by 6 s; ready at 7 s, then the faces go and the question comes; the touch at 9.5 s.
file(WRITE "${WORK_DIR}/window.input" "# ready, then the window where the asked face sat
${_skip}at s4_m6-1-StressBus
7000 down 431 127
7060 up 431 127
9500 down ${_x} ${_y}
9560 up ${_x} ${_y}
")
# The same start as the first run: a fresh player who has not seen the tutorial.
file(REMOVE_RECURSE "${WORK_DIR}/docs")
replay_run(FRAMES 460 SHOTS 320:memorise 395:question 425:judged
  ARGS ${_args} --input "${WORK_DIR}/window.input")
string(REGEX MATCHALL "frame [0-9]+: minigame StressBus state [0-9]+, right -?[0-9]+, answer -?[0-9]+" _answers "${_out}")
string(REPLACE ";" "\n" _answers "${_answers}")
if(NOT _answers MATCHES "state 4, right ${_window}, answer -1\n[^\n]*state 6, right ${_window}, answer 1")
  message(FATAL_ERROR "the touch at ${_x}, ${_y} on window ${_window} was not judged right:\n${_answers}")
endif()
if(_answers MATCHES "answer 0")
  message(FATAL_ERROR "a touch was judged wrong:\n${_answers}")
endif()
message(STATUS "window ${_window} touched at ${_x}, ${_y} and judged right")

set(_args --mode 6 --minigame Hohiha --unlock-all 1 --seed 7 --answers 1)
file(WRITE "${WORK_DIR}/head.input" "# past the tutorial; once the calls are done, the first avatar's head
at s4_m6-6-Hohiha
3000 down 441 18
3060 up 441 18
at s4_m6-1-Hohiha
8800 down 168 125
8860 up 168 125
")
file(REMOVE_RECURSE "${WORK_DIR}/docs")
replay_run(FRAMES 400 SHOTS 370:rows 395:head ARGS ${_args} --input "${WORK_DIR}/head.input")
string(REGEX MATCHALL "frame [0-9]+: minigame Hohiha state [0-9]+, right -?[0-9]+, answer -?[0-9]+" _answers "${_out}")
string(REPLACE ";" "\n" _answers "${_answers}")
if(NOT _answers MATCHES "state 4, right [0-9]+, answer -1\n[^\n]*state 6, right [0-9]+, answer [01]")
  message(FATAL_ERROR "the touch on the first avatar's head was not judged:\n${_answers}")
endif()

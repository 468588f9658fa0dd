# The pages the daily tests' replays must pass, in order, as the pattern _want.
# The daily-test menu (sub-screen 1); a test (mode 1 stress, 2 vision): start 7, the
# coach's first-time words 8, then for each game loading 0, tutorial 6, playing 1 and the
# chart (stress 11, vision 10); after the last the unloading (stress 10, vision 11), the
# result 12; the daily-test menu again.
function(_test_states mode games chart unload out)
  set(_game "[^\n]*mode ${mode} state 0,[^\n]*\n[^\n]*mode ${mode} state 6,[^\n]*\n"
    "[^\n]*mode ${mode} state 1,[^\n]*\n[^\n]*mode ${mode} state ${chart},[^\n]*\n")
  string(CONCAT _game ${_game})
  string(REPEAT "${_game}" ${games} _games)
  set(${out} "[^\n]*mode ${mode} state 7,[^\n]*\n[^\n]*mode ${mode} state 8,[^\n]*\n${_games}"
    "[^\n]*mode ${mode} state ${unload},[^\n]*\n[^\n]*mode ${mode} state 12,[^\n]*\n"
    "[^\n]*game state 3[^\n]*sub-screen 1, overlay 0" PARENT_SCOPE)
endfunction()
_test_states(1 3 11 10 _stress)
_test_states(2 4 10 11 _vision)
string(CONCAT _want "sub-screen 1, overlay 0\n" ${_stress} "\n" ${_vision} "$")

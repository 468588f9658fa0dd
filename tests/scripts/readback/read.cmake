# The words of the title bars, menu cards, main menu buttons, statistics, the coach's
# choice and bubbles, the charts' titles and the minigames' prompts, with the numbers they
# ask about, read back with tesseract in one language (LANG) from the pictures of the runs
# of runs.cmake (each made by its own test, shots.cmake, into SHOTS/LANG/RUN), against the
# PO texts and numbers drawn there (tools/readback/gallery.txt): a font change that breaks
# letters loses words, and one that makes a figure read as another fails at once. Holds
# the language's floor of words (MIN, in %) and of numbers misread (MISREAD).
include("${CMAKE_CURRENT_LIST_DIR}/tesseract.cmake")
readback_need_tesseract("${LANG}")
include("${CMAKE_CURRENT_LIST_DIR}/runs.cmake")

# Every run is read, never one left out: a run's folder that is missing or was not made to
# its end fails here (the reader would leave a missing one out).
set(_missing "")
foreach(_run ${READBACK_RUNS})
  string(REGEX REPLACE "\\|.*" "" _name "${_run}")
  if(NOT EXISTS "${SHOTS}/${LANG}/${_name}/.complete")
    list(APPEND _missing "${_name}")
  endif()
endforeach()
if(_missing)
  message(FATAL_ERROR "the pictures of these runs in ${LANG} are not made (their tests script.legibility_readback.shots.${LANG}.RUN make them): ${_missing}")
endif()

execute_process(
  COMMAND "${BINARY_DIR}/tools/cortex_readback" --po "${SOURCE_DIR}/po" --manifest "${SOURCE_DIR}/tools/readback/gallery.txt"
    --shots "${SHOTS}" --min ${MIN} --numbers ${MISREAD} ${LANG}
  RESULT_VARIABLE _rc OUTPUT_VARIABLE _out ERROR_VARIABLE _err)
message("${_out}${_err}")
if(NOT _rc EQUAL 0)
  message(FATAL_ERROR "fewer words or numbers read back than the fonts gave: ${LANG} (under ${MIN} % of words or over ${MISREAD} numbers misread, cortex_readback exited with ${_rc})")
endif()

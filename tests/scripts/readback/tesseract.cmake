# readback_need_tesseract(LANG): ends the calling script, saying it is skipped, when
# tesseract is not installed (a macro, so that its return() leaves the script), and fails
# when tesseract lacks the data of the language LANG reads in.
macro(readback_need_tesseract _lang)
  find_program(_tesseract tesseract)
  if(NOT _tesseract)
    message("SKIPPED: tesseract is not installed (tools/setup.sh installs tesseract-ocr and its language data)")
    return()
  endif()
  if("${_lang}" STREQUAL "fr")
    set(_data fra)
  else()
    set(_data eng)
  endif()
  execute_process(COMMAND "${_tesseract}" --list-langs OUTPUT_VARIABLE _have ERROR_VARIABLE _have_err)
  if(NOT _have MATCHES "(^|\n)${_data}(\n|$)")
    message(FATAL_ERROR "tesseract has no ${_data} language data (tools/setup.sh installs tesseract-ocr-${_data}):\n${_have}${_have_err}")
  endif()
endmacro()

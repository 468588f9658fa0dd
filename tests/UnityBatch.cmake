# Writes one batch of a test program's sources as one translation unit (tests/CMakeLists.txt):
# first every include of the batch's files, outside any namespace, then each file inside a
# namespace named after it. Its headers were read already (they all have guards), so the
# file's own names, anonymous namespaces and using-directives stay its own.
# In: SOURCES (file paths, "|" between them), OUT.
string(REPLACE "|" ";" _sources "${SOURCES}")
set(_includes "")
set(_body "")
foreach(_src IN LISTS _sources)
  file(STRINGS "${_src}" _lines REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"]")
  foreach(_line IN LISTS _lines)
    string(STRIP "${_line}" _line)
    string(REGEX REPLACE "^#[ \t]*include[ \t]*" "#include " _line "${_line}")
    list(FIND _includes "${_line}" _at)
    if(_at EQUAL -1)
      list(APPEND _includes "${_line}")
    endif()
  endforeach()
  get_filename_component(_name "${_src}" NAME)
  get_filename_component(_id "${_src}" NAME_WE)
  string(MAKE_C_IDENTIFIER "${_id}" _id)
  string(APPEND _body "namespace cortex_unity_${_id}\n{\n#include \"${_name}\"\n}\n")
endforeach()
list(JOIN _includes "\n" _head)
set(_content "${_head}\n${_body}")
# Written only when it changed, so that a build after a configure compiles nothing again.
if(EXISTS "${OUT}")
  file(READ "${OUT}" _old)
  if(_old STREQUAL _content)
    file(TOUCH_NOCREATE "${OUT}")
    return()
  endif()
endif()
file(WRITE "${OUT}" "${_content}")

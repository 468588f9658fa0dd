# A second configure with nothing changed leaves every file the build reads as it was, so
# nothing is compiled, linked or generated again (tools/run.sh configures on every start).
# One published engine file stands for the rest: built once, it is up to date after the
# second configure.
cmake_minimum_required(VERSION 3.25)
file(REMOVE_RECURSE "${WORK_DIR}")
set(_build "${WORK_DIR}/build")
set(_object "published/source/os.cpp.o")

function(configure)
  execute_process(
    COMMAND ${CMAKE_COMMAND} -G "Unix Makefiles" -S "${SOURCE_DIR}" -B "${_build}"
            -DCMAKE_BUILD_TYPE=RelWithDebInfo -DIRRLICHT_SOURCE_DIR=${IRRLICHT_SOURCE_DIR}
    RESULT_VARIABLE _rc OUTPUT_VARIABLE _out ERROR_VARIABLE _err)
  if(NOT _rc EQUAL 0)
    message(FATAL_ERROR "configure failed:\n${_out}${_err}")
  endif()
endfunction()

# Every file of the build tree outside CMake's own bookkeeping, with its time to the
# nanosecond: the copies and generated sources the build reads.
function(times out)
  execute_process(
    COMMAND find . -type f -not -path "*/CMakeFiles/*" -not -name Makefile
            -not -name cmake_install.cmake -not -name CTestTestfile.cmake
            -not -name CMakeCache.txt -printf "%P %T@\\n"
    WORKING_DIRECTORY "${_build}" OUTPUT_VARIABLE _list RESULT_VARIABLE _rc)
  if(NOT _rc EQUAL 0)
    message(FATAL_ERROR "find failed")
  endif()
  string(REPLACE "\n" ";" _list "${_list}")
  list(SORT _list)
  set(${out} "${_list}" PARENT_SCOPE)
endfunction()

configure()
execute_process(COMMAND make "${_object}" WORKING_DIRECTORY "${_build}/source/Irrlicht"
                RESULT_VARIABLE _rc OUTPUT_VARIABLE _out ERROR_VARIABLE _err)
if(NOT _rc EQUAL 0)
  message(FATAL_ERROR "building ${_object} failed:\n${_out}${_err}")
endif()
times(_before)
list(LENGTH _before _count)
if(_count LESS 300)
  message(FATAL_ERROR "only ${_count} files in the build tree:\n${_before}")
endif()

configure()
times(_after)
set(_changed "")
foreach(_line ${_after})
  if(NOT _line IN_LIST _before)
    string(REGEX REPLACE " [^ ]*$" "" _file "${_line}")
    list(APPEND _changed "${_file}")
  endif()
endforeach()
list(LENGTH _changed _n)
if(_n GREATER 0)
  list(SUBLIST _changed 0 10 _some)
  list(JOIN _some "\n  " _some)
  message(FATAL_ERROR "the second configure rewrote ${_n} files, among them:\n  ${_some}")
endif()

# make -n prints the commands it would run: none may compile the object again.
execute_process(COMMAND make -n "${_object}" WORKING_DIRECTORY "${_build}/source/Irrlicht"
                OUTPUT_VARIABLE _out ERROR_VARIABLE _err)
if(_out MATCHES "os\\.cpp\\.o -c ")
  message(FATAL_ERROR "the second configure makes ${_object} again:\n${_out}")
endif()
file(REMOVE_RECURSE "${WORK_DIR}")

# Removing one of our own engine headers must fail the build, never fall back to the
# published header of the same name.
file(REMOVE_RECURSE "${WORK_DIR}")
file(MAKE_DIRECTORY "${WORK_DIR}/tree")
foreach(item CMakeLists.txt cmake source src tests tools)
  file(COPY "${SOURCE_DIR}/${item}" DESTINATION "${WORK_DIR}/tree")
endforeach()
file(REMOVE "${WORK_DIR}/tree/source/Irrlicht/ISceneNode.h")

execute_process(
  COMMAND ${CMAKE_COMMAND} -S "${WORK_DIR}/tree" -B "${WORK_DIR}/build"
          -DIRRLICHT_SOURCE_DIR=${IRRLICHT_SOURCE_DIR}
  RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE err)

if(result EQUAL 0)
  message(FATAL_ERROR "configuring without source/Irrlicht/ISceneNode.h succeeded")
endif()
if(NOT err MATCHES "ISceneNode.h is missing")
  message(FATAL_ERROR "configure failed for another reason:\n${err}")
endif()
file(REMOVE_RECURSE "${WORK_DIR}")

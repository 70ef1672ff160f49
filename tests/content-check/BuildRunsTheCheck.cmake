# Holds the build to the content check: the program is built only after the
# check's stamp, and the command that makes the stamp, taken from the build's
# own Ninja graph, stops on a copy of the resources with a PNG saved as
# pic02.jpg. A build that forgot the check, ran it after the program or ran
# something else under its name fails here.
#   NINJA      the build's ninja
#   BUILD_DIR  the build folder
#   PROGRAM    the program's file; STAMP the check's stamp
#   SOURCE_DIR the source tree; WORK_DIR a scratch folder for the copy
cmake_minimum_required(VERSION 3.25)

file(RELATIVE_PATH program ${BUILD_DIR} ${PROGRAM})
file(RELATIVE_PATH stamp ${BUILD_DIR} ${STAMP})

execute_process(COMMAND ${NINJA} -C ${BUILD_DIR} -t inputs ${program}
  RESULT_VARIABLE result OUTPUT_VARIABLE inputs ERROR_VARIABLE inputs)
string(REPLACE "\n" ";" inputs "${inputs}")
if(NOT result EQUAL 0 OR NOT stamp IN_LIST inputs)
  message(FATAL_ERROR "${program} is built without waiting for the content check (${stamp})")
endif()

execute_process(COMMAND ${NINJA} -C ${BUILD_DIR} -t commands -s ${stamp}
  RESULT_VARIABLE result OUTPUT_VARIABLE command ERROR_VARIABLE command)
string(STRIP "${command}" command)
if(NOT result EQUAL 0 OR command STREQUAL "")
  message(FATAL_ERROR "the build has no command for ${stamp}:\n${command}")
endif()

# The same command on a copy: its resources, root and stamp moved there.
file(REMOVE_RECURSE ${WORK_DIR})
file(COPY ${SOURCE_DIR}/brand/content ${SOURCE_DIR}/brand/pictures DESTINATION ${WORK_DIR}/brand)
file(COPY_FILE ${SOURCE_DIR}/brand/icons/icon-64.png
  ${WORK_DIR}/brand/pictures/pic02.jpg)
set(moved "${command}")
foreach(pair "--root ${SOURCE_DIR} |--root ${WORK_DIR} " "--stamp ${STAMP} |--stamp ${WORK_DIR}/stamp "
    "=${SOURCE_DIR}/brand/pictures/pic02.jpg|=${WORK_DIR}/brand/pictures/pic02.jpg")
  string(REPLACE "|" ";" pair "${pair}")
  list(GET pair 0 from)
  list(GET pair 1 to)
  string(FIND "${moved}" "${from}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "the check's command has no \"${from}\":\n${command}")
  endif()
  string(REPLACE "${from}" "${to}" moved "${moved}")
endforeach()
string(REPLACE "=${SOURCE_DIR}/brand/" "=${WORK_DIR}/brand/" moved "${moved}")

execute_process(COMMAND sh -c "${moved}" RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(result EQUAL 0 OR NOT output MATCHES "brand/pictures/pic02\\.jpg: error: PIC02 is a PNG picture")
  message(FATAL_ERROR "the build's check let a PNG saved as pic02.jpg through (exit ${result}):\n${moved}\n${output}")
endif()

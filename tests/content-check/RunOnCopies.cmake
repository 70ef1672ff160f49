# Runs the content check tool as the build does, on a copy of the shipped
# resources: the copy passes and gets its stamp; the same copy with a PNG saved
# as pic02.jpg fails, names that file, and loses the stamp from the first run.
file(REMOVE_RECURSE ${WORK_DIR})
file(COPY ${SOURCE_DIR}/brand/content ${SOURCE_DIR}/brand/pictures ${SOURCE_DIR}/brand/window DESTINATION ${WORK_DIR}/brand)

set(entries
  OPTIONS=${WORK_DIR}/brand/content/options.txt
  DEFAULT=${WORK_DIR}/brand/pictures/default.jpg
  LOGO=${WORK_DIR}/brand/pictures/logo.bmp
  TSTORAGEFORM=${WORK_DIR}/brand/window/storageform.txt)
file(GLOB pictures RELATIVE ${WORK_DIR}/brand/pictures ${WORK_DIR}/brand/pictures/pic*.jpg)
foreach(picture IN LISTS pictures)
  string(REGEX REPLACE "\\.jpg$" "" name ${picture})
  string(TOUPPER ${name} name)
  list(APPEND entries ${name}=${WORK_DIR}/brand/pictures/${picture})
endforeach()
set(stamp ${WORK_DIR}/content-check.stamp)

function(run_check expected_result)
  execute_process(
    COMMAND ${TOOL} --root ${WORK_DIR} --stamp ${stamp} ${entries}
    RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
  if(NOT result EQUAL expected_result)
    message(FATAL_ERROR "expected exit ${expected_result}, got ${result}:\n${output}")
  endif()
  set(output "${output}" PARENT_SCOPE)
endfunction()

run_check(0)
if(NOT EXISTS ${stamp})
  message(FATAL_ERROR "a passing check wrote no stamp")
endif()

file(COPY_FILE ${SOURCE_DIR}/brand/icons/icon-64.png
  ${WORK_DIR}/brand/pictures/pic02.jpg)
run_check(1)
if(NOT output MATCHES "brand/pictures/pic02\\.jpg: error: PIC02 is a PNG picture")
  message(FATAL_ERROR "the failure does not name the file:\n${output}")
endif()
if(EXISTS ${stamp})
  message(FATAL_ERROR "a failing check left the stamp in place")
endif()

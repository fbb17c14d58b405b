# Runs one driver script and compares what it printed with the golden file.
# Run from the script's folder with its bare name, so that messages naming the
# script read the same in every checkout.
get_filename_component(folder ${SCRIPT} DIRECTORY)
get_filename_component(name ${SCRIPT} NAME)
execute_process(
  COMMAND ${CMAKE_COMMAND} -E env QUORVANE_ASSETS=${ASSETS} ${SIM} script ${name}
  WORKING_DIRECTORY ${folder}
  OUTPUT_VARIABLE out
  ERROR_VARIABLE err
  RESULT_VARIABLE status)
set(actual "${out}[exit ${status}]\n${err}")
file(READ ${EXPECTED} expected)
if(NOT actual STREQUAL expected)
  file(WRITE ${EXPECTED}.actual "${actual}")
  message(FATAL_ERROR "Output of ${SCRIPT} differs from ${EXPECTED}; what it printed is in ${EXPECTED}.actual:\n${actual}")
endif()

# The driver's options may follow the subcommand, as people type them: the
# save folder given after `script` must receive the first start's save.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
file(WRITE ${WORK}/start.qvs "scene PlayScene\n")
execute_process(
  COMMAND ${CMAKE_COMMAND} -E env QUORVANE_ASSETS=${ASSETS} ${SIM} script --data-dir ${WORK}/save --seed 7 start.qvs
  WORKING_DIRECTORY ${WORK}
  RESULT_VARIABLE status
  ERROR_VARIABLE err)
if(NOT status EQUAL 0 OR NOT EXISTS ${WORK}/save/mg.bin)
  message(FATAL_ERROR "options after the subcommand were not taken (exit ${status}): ${err}")
endif()

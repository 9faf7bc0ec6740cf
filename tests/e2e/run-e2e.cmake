# Runs one end-to-end test: the scripts in order, each as its own run of the program (so a later
# script sees what the earlier ones saved), all on one fresh data folder that may start as a
# copy of a prepared one. Any run that does not end with status 0 fails the test.
#
#   cmake -DBINARY=... -DSCRIPTS=a.script;b.script -DWORK=dir [-DFIXTURE=dir] [-DARGS=...] -P run-e2e.cmake
foreach(required BINARY SCRIPTS WORK)
  if(NOT ${required})
    message(FATAL_ERROR "run-e2e: ${required} is not set")
  endif()
endforeach()

set(data ${WORK}/data)
set(shots ${WORK}/shots)
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${data} ${shots})
if(FIXTURE)
  file(COPY ${FIXTURE}/ DESTINATION ${data})
endif()
separate_arguments(extra UNIX_COMMAND "${ARGS}")

set(run 0)
foreach(script IN LISTS SCRIPTS)
  math(EXPR run "${run} + 1")
  execute_process(
    COMMAND ${BINARY} --headless --seed 1 --data-dir ${data} --shots ${shots} --script ${script} ${extra}
    RESULT_VARIABLE status
    OUTPUT_VARIABLE output
    ERROR_VARIABLE errors)
  message("--- run ${run}: ${script}\n${output}${errors}")
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "run ${run} (${script}) ended with status ${status}")
  endif()
endforeach()

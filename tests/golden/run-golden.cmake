# Plays the tour script once in one language at one size and compares every screenshot with its
# reference picture. With VEXILLA_RENEW_GOLDEN=1 in the environment it writes the screenshots
# over the references instead (look at each one before committing them).
#
#   cmake -DBINARY=... -DCOMPARE=... -DSCRIPT=tour.script -DWORK=dir -DREFERENCE=dir
#         -DLANGUAGE=ja -DSIZE=720x1280 -DCHANNEL=N -DSHARE=F -P run-golden.cmake
cmake_minimum_required(VERSION 3.25)
foreach(required BINARY COMPARE SCRIPT WORK REFERENCE LANGUAGE SIZE CHANNEL SHARE)
  if(NOT DEFINED ${required})
    message(FATAL_ERROR "run-golden: ${required} is not set")
  endif()
endforeach()

set(data ${WORK}/data)
set(shots ${WORK}/shots)
set(differences ${WORK}/differences)
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${data} ${shots} ${differences})
execute_process(
  COMMAND ${BINARY} --headless --seed 1 --size ${SIZE} --lang ${LANGUAGE} --data-dir ${data}
          --shots ${shots} --script ${SCRIPT}
  RESULT_VARIABLE status
  OUTPUT_VARIABLE output
  ERROR_VARIABLE errors)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "the tour ended with status ${status}\n${output}${errors}")
endif()
file(GLOB taken RELATIVE ${shots} ${shots}/*.png)

if("$ENV{VEXILLA_RENEW_GOLDEN}" STREQUAL "1")
  file(REMOVE_RECURSE ${REFERENCE})
  file(MAKE_DIRECTORY ${REFERENCE})
  foreach(name IN LISTS taken)
    file(COPY ${shots}/${name} DESTINATION ${REFERENCE})
  endforeach()
  list(LENGTH taken count)
  message("renewed ${count} reference pictures in ${REFERENCE}: look at each before committing")
  return()
endif()

file(GLOB expected RELATIVE ${REFERENCE} ${REFERENCE}/*.png)
set(failures "")
foreach(name IN LISTS expected)
  if(NOT EXISTS ${shots}/${name})
    string(APPEND failures "${name}: the tour took no such picture\n")
    continue()
  endif()
  execute_process(
    COMMAND ${COMPARE} ${REFERENCE}/${name} ${shots}/${name} ${differences}/${name} ${CHANNEL} ${SHARE}
    RESULT_VARIABLE compared
    ERROR_VARIABLE report)
  if(NOT compared EQUAL 0)
    string(APPEND failures "${report}")
  endif()
endforeach()
foreach(name IN LISTS taken)
  if(NOT name IN_LIST expected)
    string(APPEND failures "${name}: no reference picture (renew them, see tests/golden/README.md)\n")
  endif()
endforeach()
if(failures)
  message(FATAL_ERROR "${failures}")
endif()
list(LENGTH expected count)
message("${count} pictures match their references")

# Helpers that keep the per-folder build files short.

# Adds every .cpp below FOLDER (recursively) to TARGET.
function(vexilla_add_sources target folder)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${folder}/*.cpp)
  if(sources)
    target_sources(${target} PRIVATE ${sources})
  endif()
endfunction()

# One layer of the game: the library vexilla_FOLDER of FOLDER's sources, linking BELOW (the
# library of the layer under it), and the check that FOLDER includes only itself and the
# folders in ALLOWED... (the layers under it).
function(vexilla_add_layer folder below)
  add_library(vexilla_${folder} STATIC)
  vexilla_add_sources(vexilla_${folder} ${folder})
  target_link_libraries(vexilla_${folder} PUBLIC ${below})
  vexilla_apply_warnings(vexilla_${folder})
  vexilla_check_layer_includes(vexilla_${folder} ${folder} ${ARGN})
endfunction()

# Runs cmake/CheckLayerIncludes.cmake over FOLDER's files before TARGET builds: an include of a
# game folder that is neither FOLDER nor one of ALLOWED... fails the build with the line named.
function(vexilla_check_layer_includes target folder)
  file(GLOB_RECURSE files CONFIGURE_DEPENDS
    ${CMAKE_SOURCE_DIR}/${folder}/*.cpp ${CMAKE_SOURCE_DIR}/${folder}/*.h)
  string(JOIN "," allowed ${ARGN})
  set(script ${CMAKE_SOURCE_DIR}/cmake/CheckLayerIncludes.cmake)
  set(stamp ${CMAKE_CURRENT_BINARY_DIR}/layer-checks/${folder}.stamp)
  add_custom_command(OUTPUT ${stamp}
    COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${CMAKE_SOURCE_DIR} -DFOLDER=${folder}
      -DALLOWED=${allowed} -DSTAMP=${stamp} -P ${script}
    DEPENDS ${files} ${script}
    COMMENT "Checking that ${folder}/ includes only the layers below it")
  add_custom_target(${target}_layer_check DEPENDS ${stamp})
  add_dependencies(${target} ${target}_layer_check)
endfunction()

# Gives the discovered tests of EXE their environment. It goes on in a script CTest runs after
# discovery: a list of variables passed through gtest_discover_tests' PROPERTIES keeps only the
# first one. The user folders point into the build tree so that no test reads or overwrites the
# real settings and saved progress.
function(vexilla_set_test_environment exe)
  set(home ${CMAKE_BINARY_DIR}/test-home)
  set(environment "SDL_AUDIODRIVER=dummy;SDL_VIDEODRIVER=dummy;XDG_DATA_HOME=${home}/data;XDG_CONFIG_HOME=${home}/config")
  set(environment_script ${CMAKE_CURRENT_BINARY_DIR}/${exe}_environment.cmake)
  file(WRITE ${environment_script}
    "if(${exe}_TESTS)\n  set_tests_properties(\${${exe}_TESTS} PROPERTIES ENVIRONMENT \"${environment}\")\nendif()\n")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${environment_script})
endfunction()

# One GoogleTest executable per test folder, labelled with the folder's name so that
# `ctest -L <folder>` runs one subsystem.
function(vexilla_add_test_folder folder)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${folder}/*.cpp)
  if(NOT sources)
    return()
  endif()
  set(exe ${folder}_tests)
  add_executable(${exe} ${sources} ${CMAKE_CURRENT_SOURCE_DIR}/support/MenuScreensRegistration.cpp)
  target_link_libraries(${exe} PRIVATE vexilla_game vexilla_engine GTest::gtest GTest::gmock GTest::gtest_main)
  target_include_directories(${exe} PRIVATE ${CMAKE_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
  target_compile_definitions(${exe} PRIVATE
    VEXILLA_SOURCE_DIR="${CMAKE_SOURCE_DIR}"
    VEXILLA_RESOURCE_DIR="${VEXILLA_RESOURCE_DIR}"
    VEXILLA_TEST_DATA_DIR="${CMAKE_CURRENT_SOURCE_DIR}/${folder}/data")
  vexilla_apply_warnings(${exe})
  gtest_discover_tests(${exe}
    DISCOVERY_MODE PRE_TEST
    PROPERTIES LABELS ${folder}
    WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR})
  vexilla_set_test_environment(${exe})
endfunction()

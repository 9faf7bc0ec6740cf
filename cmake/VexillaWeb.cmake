# The browser build: emcmake with VEXILLA_WEB_PREFIX naming the folder scripts/web/build-libs.sh
# installed the SDL family into. Tests and benchmarks are the desktop's (the browser's are
# tests/web, driven from outside).
set(VEXILLA_WEB_PREFIX "" CACHE PATH "Where the SDL family for the browser is installed")
if(NOT EXISTS "${VEXILLA_WEB_PREFIX}/include/SDL2/SDL.h")
  message(FATAL_ERROR "VEXILLA_WEB_PREFIX does not hold the SDL family: run scripts/web/build.sh")
endif()
# Two of the game's files catch exceptions; the browser's default build would abort instead.
add_compile_options(-fexceptions)
# Its C++ library lacks the floating-point <charconv> the game uses: this header adds it.
add_compile_options("SHELL:-include ${CMAKE_SOURCE_DIR}/engine/core/web/CharconvFloat.h")
set(VEXILLA_TESTS OFF CACHE BOOL "" FORCE)
set(VEXILLA_BENCH OFF CACHE BOOL "" FORCE)

add_library(vexilla::sdl_family INTERFACE IMPORTED)
set_target_properties(vexilla::sdl_family PROPERTIES
  INTERFACE_INCLUDE_DIRECTORIES "${VEXILLA_WEB_PREFIX}/include/SDL2;${VEXILLA_WEB_PREFIX}/include")
# Those that need a library come before it.
foreach(library SDL2_ttf freetype SDL2_image SDL2)
  find_library(web_${library} NAMES ${library} PATHS "${VEXILLA_WEB_PREFIX}/lib" NO_DEFAULT_PATH
    NO_CMAKE_FIND_ROOT_PATH REQUIRED)
  set_property(TARGET vexilla::sdl_family APPEND PROPERTY INTERFACE_LINK_LIBRARIES ${web_${library}})
endforeach()

# Fails when a file of FOLDER includes a header of a game folder that is not FOLDER itself and
# not in ALLOWED (comma-separated): the layers under it, or a header of the platform's libraries
# (SDL, fontconfig, Xlib) outside engine/backend/, which keeps them behind the engine's
# interfaces. Writes STAMP when every include is allowed.
# cmake -DSOURCE_DIR=<tree> -DFOLDER=ui -DALLOWED=engine,services,quiz -DSTAMP=<file> -P <this>
cmake_minimum_required(VERSION 3.25)
set(game_folders engine services quiz ui app play menus host tests bench)
string(REPLACE "," ";" allowed "${ALLOWED}")
list(APPEND allowed ${FOLDER})

file(GLOB_RECURSE files RELATIVE ${SOURCE_DIR}
  ${SOURCE_DIR}/${FOLDER}/*.cpp ${SOURCE_DIR}/${FOLDER}/*.h)
list(SORT files)
set(violations "")
foreach(file ${files})
  file(STRINGS ${SOURCE_DIR}/${file} includes REGEX "^[ \t]*#[ \t]*include[ \t]*\"[^\"/]+/")
  foreach(line ${includes})
    string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"/]+)/([^\"]*)\".*" "\\1;\\2" parts
      "${line}")
    list(GET parts 0 included_folder)
    if(included_folder IN_LIST game_folders AND NOT included_folder IN_LIST allowed)
      list(GET parts 1 header)
      string(APPEND violations "  ${file} includes ${included_folder}/${header}\n")
    endif()
  endforeach()
  if(NOT file MATCHES "^engine/backend/")
    file(STRINGS ${SOURCE_DIR}/${file} platform_includes
      REGEX "^[ \t]*#[ \t]*include[ \t]*<(SDL|fontconfig/|X11/)")
    foreach(line ${platform_includes})
      string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*<([^>]*)>.*" "\\1" header "${line}")
      string(APPEND violations "  ${file} includes <${header}> (only engine/backend/ may)\n")
    endforeach()
  endif()
endforeach()

if(violations)
  string(REPLACE ";" ", " allowed_text "${allowed}")
  message(FATAL_ERROR "${FOLDER}/ may include only ${allowed_text}:\n${violations}")
endif()
if(STAMP)
  file(WRITE ${STAMP} "")
endif()

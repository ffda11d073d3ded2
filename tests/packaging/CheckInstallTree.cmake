# Installs the build into a scratch prefix and checks that exactly the expected files land
# there, and that the desktop entry and metainfo point at installed files.
# Usage: cmake -DBUILD_DIR=<build> -DSTAGE=<scratch> -DAPP_ID=<id> -P CheckInstallTree.cmake
foreach(var BUILD_DIR STAGE APP_ID)
  if(NOT ${var})
    message(FATAL_ERROR "${var} is not set")
  endif()
endforeach()

file(REMOVE_RECURSE "${STAGE}")
execute_process(
  COMMAND "${CMAKE_COMMAND}" --install "${BUILD_DIR}" --prefix "${STAGE}"
  RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "cmake --install failed (${result}):\n${output}")
endif()

set(expected
  bin/tavimor
  share/applications/${APP_ID}.desktop
  share/doc/tavimor/changelog.gz
  share/doc/tavimor/copyright
  share/icons/hicolor/128x128/apps/${APP_ID}.png
  share/icons/hicolor/32x32/apps/${APP_ID}.png
  share/icons/hicolor/64x64/apps/${APP_ID}.png
  share/icons/hicolor/scalable/apps/${APP_ID}.svg
  share/man/de/man1/tavimor.1.gz
  share/man/man1/tavimor.1.gz
  share/metainfo/${APP_ID}.metainfo.xml)
file(GLOB_RECURSE found LIST_DIRECTORIES false RELATIVE "${STAGE}" "${STAGE}/*")
list(SORT expected)
list(SORT found)
if(NOT found STREQUAL expected)
  set(missing ${expected})
  list(REMOVE_ITEM missing ${found})
  set(extra ${found})
  list(REMOVE_ITEM extra ${expected})
  message(FATAL_ERROR "install tree differs\n  missing: ${missing}\n  unexpected: ${extra}")
endif()

execute_process(COMMAND test -x "${STAGE}/bin/tavimor" RESULT_VARIABLE not_executable)
if(NOT not_executable EQUAL 0)
  message(FATAL_ERROR "bin/tavimor is not executable")
endif()

# The entry's Exec lines (its own and its actions') and Icon must name the installed program
# and icons.
file(STRINGS "${STAGE}/share/applications/${APP_ID}.desktop" exec_lines REGEX "^Exec=")
file(STRINGS "${STAGE}/share/applications/${APP_ID}.desktop" icon_line REGEX "^Icon=")
string(REGEX REPLACE "^Icon=" "" icon_name "${icon_line}")
foreach(exec_line IN LISTS exec_lines)
  string(REGEX REPLACE "^Exec=([^ ]+).*" "\\1" exec_name "${exec_line}")
  if(NOT EXISTS "${STAGE}/bin/${exec_name}")
    message(FATAL_ERROR "Exec=${exec_name} is not an installed program")
  endif()
endforeach()
foreach(icon IN ITEMS 32x32/apps/${icon_name}.png scalable/apps/${icon_name}.svg)
  if(NOT EXISTS "${STAGE}/share/icons/hicolor/${icon}")
    message(FATAL_ERROR "Icon=${icon_name} has no installed ${icon}")
  endif()
endforeach()

# The metainfo launches the installed entry and provides the installed program.
file(READ "${STAGE}/share/metainfo/${APP_ID}.metainfo.xml" metainfo)
foreach(needle IN ITEMS "<id>${APP_ID}</id>"
                        "<launchable type=\"desktop-id\">${APP_ID}.desktop</launchable>"
                        "<binary>${exec_name}</binary>")
  string(FIND "${metainfo}" "${needle}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "metainfo lacks ${needle}")
  endif()
endforeach()

file(REMOVE_RECURSE "${STAGE}")
message(STATUS "install tree holds exactly the expected files")

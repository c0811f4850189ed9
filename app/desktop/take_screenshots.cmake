# Install step: the installed game takes the screenshots the metainfo names with its own
# screenshot command (screenshots.txt), so they show the game as installed. Set before:
# SWORDBOW_GAME, SWORDBOW_SHOTS (folders below the install prefix), SWORDBOW_SHOT_SCRIPT.
set(prefix "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}")
set(shots "${prefix}/${SWORDBOW_SHOTS}")
set(data "${shots}/.data")  # a fresh store, so no player's choices show
file(REMOVE_RECURSE "${data}")
file(MAKE_DIRECTORY "${shots}")
execute_process(
  COMMAND ${CMAKE_COMMAND} -E env SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
          "${prefix}/${SWORDBOW_GAME}" --headless --ads off --data-dir "${data}"
          --screenshot-dir "${shots}" --script "${SWORDBOW_SHOT_SCRIPT}"
  WORKING_DIRECTORY "${shots}" RESULT_VARIABLE taken ERROR_VARIABLE why)
file(REMOVE_RECURSE "${data}")
if(NOT taken EQUAL 0)
  message(FATAL_ERROR "The installed game could not take its screenshots: ${why}")
endif()
file(STRINGS "${SWORDBOW_SHOT_SCRIPT}" lines REGEX "^screenshot ")
foreach(line ${lines})
  string(REGEX REPLACE "^screenshot +" "" shot "${line}")
  message(STATUS "Installing: ${shots}/${shot} (taken by the game)")
  # So that uninstalling through install_manifest.txt removes them as well.
  list(APPEND CMAKE_INSTALL_MANIFEST_FILES "${shots}/${shot}")
endforeach()

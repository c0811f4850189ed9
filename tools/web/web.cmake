# The browser build (tools/web/build.sh configures it with emcmake and the libraries
# tools/web/libs.sh built from Debian's sources).

# Static installs of SDL's image, mixer and font libraries name only their -static targets.
foreach(lib SDL2_image SDL2_mixer SDL2_ttf)
  if(NOT TARGET ${lib}::${lib} AND TARGET ${lib}::${lib}-static)
    add_library(${lib}::${lib} ALIAS ${lib}::${lib}-static)
  endif()
endforeach()

# The game reports broken content by exceptions; the browser's C++ library leaves them
# off unless asked.
add_compile_options(-fexceptions)
# The page (tools/web/page/index.html) fetches the wasm and content.zip itself, so that
# its bar shows their download; it keeps saves on IDBFS and calls swordbow_console in its
# tests. SDL's audio resumes at the first touch through autoResumeAudioContext.
add_link_options(-fexceptions -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=64MB -sFORCE_FILESYSTEM=1
  -lidbfs.js -sEXPORTED_FUNCTIONS=_main,_swordbow_console,_swordbow_back
  -sEXPORTED_RUNTIME_METHODS=ccall,cwrap,FS
  -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${PROJECT_BINARY_DIR}/library_funcs.json)
# From a file: the shell that runs the linker would take the names' '$' for its own.
file(WRITE ${PROJECT_BINARY_DIR}/library_funcs.json "[\"$autoResumeAudioContext\", \"$dynCall\"]\n")

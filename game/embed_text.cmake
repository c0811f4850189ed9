# Writes a C++ source that holds text files as string constants, so what the game shows
# of them (the credits) is the file as it is at build time and cannot go stale.
#   cmake -DOUT=file.cpp -DNAMES="kA;kB" -DFILES="a.md;b" -P embed_text.cmake
set(body "// Written by game/embed_text.cmake at build time; not to be edited.\n")
string(APPEND body "#include \"game/menus/credits_text.h\"\n\nnamespace credits {\n")
list(LENGTH NAMES count)
math(EXPR last "${count} - 1")
foreach(i RANGE ${last})
  list(GET NAMES ${i} name)
  list(GET FILES ${i} file)
  file(READ "${file}" text)
  string(FIND "${text}" ")embedded\"" clash)
  if(NOT clash EQUAL -1)
    message(FATAL_ERROR "${file} holds the raw string's end mark )embedded\"")
  endif()
  string(APPEND body "extern const char* const ${name} = R\"embedded(${text})embedded\";\n")
endforeach()
string(APPEND body "}  // namespace credits\n")
file(WRITE "${OUT}" "${body}")

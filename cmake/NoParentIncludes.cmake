# Fails when a file of FOLDER includes a path with a `..` in it: from a script folder, such a
# path reaches past the include root the build gives it (`#include "../../engine/..."` finds
# the engine beside the file, and `core/../engine/...` through core/'s link), so the layers hold
# only if no script file writes one.
#   cmake -DFOLDER=<source folder> -P NoParentIncludes.cmake
file(GLOB_RECURSE files ${FOLDER}/*.cpp ${FOLDER}/*.h)
set(found 0)
foreach(file IN LISTS files)
  file(STRINGS ${file} lines REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"][^>\"]*\\.\\.")
  foreach(line IN LISTS lines)
    message("${file}: ${line}: a script file includes by its path within core/ and the script folders, never through `..`")
    set(found 1)
  endforeach()
endforeach()
if(found)
  message(FATAL_ERROR "includes through `..` in ${FOLDER}")
endif()

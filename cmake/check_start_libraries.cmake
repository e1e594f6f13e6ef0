# Fails when a program loads, at its start, a library it is meant to open only when first used:
# libvips (through the image codec module) and libcurl (with the HTTP client's first transfer).
# Each brings dozens of libraries that the dynamic loader would map and relocate before main.
# CTest runs it as the test "HostStartLibraries":
#   cmake -DPROGRAM=<path> -P cmake/check_start_libraries.cmake
execute_process(COMMAND ldd "${PROGRAM}" OUTPUT_VARIABLE loaded RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "ldd ${PROGRAM} failed")
endif()
set(found "")
foreach(library IN ITEMS libvips libcurl libgnutls libssl libtesseract)
  if(loaded MATCHES "${library}[^ ]*\\.so")
    list(APPEND found ${library})
  endif()
endforeach()
if(found)
  message(FATAL_ERROR "${PROGRAM} loads at start: ${found}\n${loaded}")
endif()

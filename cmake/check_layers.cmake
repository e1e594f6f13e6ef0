# Fails when a file includes a project header from a layer it may not use. CTest runs it as the
# test "layers":  cmake -DROOT=<source dir> -P cmake/check_layers.cmake
#
# One row per folder: the folder, then the folders its code may include. Test files
# (*_test.cpp) and test helpers (*_testing.h, *_testing.cpp) may also include the folders of
# the row's "tests:" part. System and library headers (<...>) are not checked.

set(rules
  "platform/core     | platform/core"
  "platform/device   | platform/core platform/device"
  "platform/ui       | platform/core platform/ui"
  "lib/model         | platform/core lib/model"
  "lib/network       | platform/core platform/device lib/model lib/network lib/services | tests: backend"
  "lib/services      | platform/core platform/device lib/model lib/network lib/services | tests: backend"
  "lib/ui_common     | platform/core platform/device platform/ui lib/model lib/ui_common"
  "lib/app           | platform lib | tests: backend"
  "host              | platform host lib/app"
  "widgets           | platform widgets")

set(violations "")
foreach(rule IN LISTS rules)
  string(REGEX REPLACE " *\\|.*" "" folder "${rule}")
  string(REGEX MATCH "\\| *([^|]*)" _ "${rule}")
  string(STRIP "${CMAKE_MATCH_1}" allowed)
  set(test_allowed "")
  if(rule MATCHES "tests: *(.*)$")
    string(STRIP "${CMAKE_MATCH_1}" test_allowed)
  endif()
  separate_arguments(allowed UNIX_COMMAND "${allowed}")
  separate_arguments(test_allowed UNIX_COMMAND "${test_allowed}")

  file(GLOB_RECURSE files "${ROOT}/${folder}/*.h" "${ROOT}/${folder}/*.cpp")
  foreach(file IN LISTS files)
    set(may ${allowed})
    if(file MATCHES "_test\\.cpp$|_testing\\.(h|cpp)$")
      list(APPEND may ${test_allowed})
    endif()
    file(STRINGS "${file}" includes REGEX "^#include \"")
    foreach(line IN LISTS includes)
      string(REGEX REPLACE "^#include \"([^\"]+)\".*" "\\1" header "${line}")
      set(ok FALSE)
      foreach(prefix IN LISTS may)
        string(LENGTH "${prefix}/" n)
        string(SUBSTRING "${header}" 0 ${n} head)
        if(head STREQUAL "${prefix}/")
          set(ok TRUE)
        endif()
      endforeach()
      if(NOT ok)
        file(RELATIVE_PATH rel "${ROOT}" "${file}")
        string(APPEND violations "  ${rel} includes ${header} (${folder} may include: ${allowed})\n")
      endif()
    endforeach()
  endforeach()
endforeach()

if(violations)
  message(FATAL_ERROR "Includes that cross the layers:\n${violations}")
endif()
message(STATUS "Every include stays within its layer.")

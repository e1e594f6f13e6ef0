# Fails when a file includes a project header from a layer it may not use. CTest runs it as the
# test "layers":  cmake -DROOT=<source dir> -P cmake/check_layers.cmake
#
# One row per folder: the folder, then the folders its code may include. Test files
# (*_test.cpp) and test helpers (*_testing.h, *_testing.cpp) may also include the folders of
# the row's "tests:" part. Other files may not include headers under the folders of the row's
# "not:" part, even where the allowed part covers them. System and library headers (<...>) are not
# checked.

set(lower "platform lib/model lib/network lib/services lib/ui_common")
set(rules
  "platform/core     | platform/core"
  "platform/device   | platform/core platform/device"
  "platform/ui       | platform/core platform/ui"
  "lib/model         | platform/core lib/model"
  "lib/network       | platform/core platform/device lib/model lib/network | tests: backend lib/services"
  "lib/services      | platform/core platform/device lib/model lib/network lib/services | tests: backend"
  "lib/ui_common     | platform/core platform/device platform/ui lib/model lib/ui_common"
  "lib/design        | ${lower} lib/design"
  "lib/managers      | ${lower} lib/design lib/managers"
  "lib/shell         | ${lower} lib/design lib/managers lib/shell"
  "lib/entries       | platform/core platform/device lib/model lib/network lib/services lib/entries | tests: backend lib"
  "lib/app           | platform lib | tests: backend"
  "host              | platform host lib/app"
  "widgets           | platform widgets")

# A feature (a folder under lib/features, or an area of the parent side under
# lib/features/parent) uses the layers below it and the other features' state holders and
# services, but not their screens/ or widgets/ (shared ones live in lib/design/widgets or
# lib/features/common), and not the app above it. Its tests and test helpers may: they drive the
# flows the app wires across features.
#
# The two sides depend one way: the parent side reuses the student app's state holders (sign-up,
# sign-in, reminders), and nothing of the student's side includes the parent side.
file(GLOB student_features LIST_DIRECTORIES true RELATIVE "${ROOT}" "${ROOT}/lib/features/*")
list(REMOVE_ITEM student_features "lib/features/parent")
file(GLOB parent_areas LIST_DIRECTORIES true RELATIVE "${ROOT}" "${ROOT}/lib/features/parent/*")
file(GLOB_RECURSE views LIST_DIRECTORIES true RELATIVE "${ROOT}" "${ROOT}/lib/features/*")
list(FILTER views INCLUDE REGEX "/(screens|widgets)$")
foreach(feature IN LISTS student_features parent_areas)
  if(IS_DIRECTORY "${ROOT}/${feature}")
    set(others ${views})
    list(FILTER others EXCLUDE REGEX "^${feature}/")
    if(NOT feature MATCHES "^lib/features/parent/")
      list(FILTER others EXCLUDE REGEX "^lib/features/parent/")
      list(APPEND others "lib/features/parent")
    endif()
    list(JOIN others " " others)
    list(APPEND rules "${feature} | ${lower} lib/design lib/managers lib/shell lib/entries lib/features | tests: lib/app backend | not: ${others}")
  endif()
endforeach()

# Whether `header` starts with one of the folders in the list `prefixes`.
function(under_any header prefixes out)
  set(${out} FALSE PARENT_SCOPE)
  foreach(prefix IN LISTS prefixes)
    string(LENGTH "${prefix}/" n)
    string(SUBSTRING "${header}" 0 ${n} head)
    if(head STREQUAL "${prefix}/")
      set(${out} TRUE PARENT_SCOPE)
      return()
    endif()
  endforeach()
endfunction()

set(violations "")
foreach(rule IN LISTS rules)
  string(REPLACE "|" ";" parts "${rule}")
  list(POP_FRONT parts folder allowed)
  string(STRIP "${folder}" folder)
  string(STRIP "${allowed}" allowed)
  set(test_allowed "")
  set(denied "")
  foreach(part IN LISTS parts)
    if(part MATCHES "^ *tests: *(.*)$")
      string(STRIP "${CMAKE_MATCH_1}" test_allowed)
    elseif(part MATCHES "^ *not: *(.*)$")
      string(STRIP "${CMAKE_MATCH_1}" denied)
    endif()
  endforeach()
  separate_arguments(allowed UNIX_COMMAND "${allowed}")
  separate_arguments(test_allowed UNIX_COMMAND "${test_allowed}")
  separate_arguments(denied UNIX_COMMAND "${denied}")

  file(GLOB_RECURSE files "${ROOT}/${folder}/*.h" "${ROOT}/${folder}/*.cpp")
  foreach(file IN LISTS files)
    set(may ${allowed})
    set(barring ${denied})
    if(file MATCHES "_test\\.cpp$|_testing\\.(h|cpp)$")
      list(APPEND may ${test_allowed})
      set(barring "")
    endif()
    file(STRINGS "${file}" includes REGEX "^#include \"")
    foreach(line IN LISTS includes)
      string(REGEX REPLACE "^#include \"([^\"]+)\".*" "\\1" header "${line}")
      under_any("${header}" "${may}" ok)
      under_any("${header}" "${barring}" barred)
      if(NOT ok OR barred)
        file(RELATIVE_PATH rel "${ROOT}" "${file}")
        if(barred)
          string(APPEND violations "  ${rel} includes ${header} (another feature's screens and widgets are its own; the student's side never includes the parent side)\n")
        else()
          string(APPEND violations "  ${rel} includes ${header} (${folder} may include: ${allowed})\n")
        endif()
      endif()
    endforeach()
  endforeach()
endforeach()

if(violations)
  message(FATAL_ERROR "Includes that cross the layers:\n${violations}")
endif()
message(STATUS "Every include stays within its layer.")

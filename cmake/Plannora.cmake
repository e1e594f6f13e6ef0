# Shared build settings and the one helper every folder uses to declare its target.

set(PLANNORA_WARNINGS -Wall -Wextra -Wpedantic -Wno-missing-field-initializers)

if(PLANNORA_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
endif()

# Heavy headers compiled once per target.
set(PLANNORA_PCH_HEADERS
  <boost/asio.hpp> <boost/json.hpp> <functional> <memory> <optional> <string> <vector>)

# plannora_target(NAME <name> KIND STATIC|SHARED|EXECUTABLE DIR <dir>... [DEPS ...] [TEST_DEPS ...])
# Sources are every .cpp below the DIRs except *_test.cpp and *_main.cpp (for libraries);
# tests are every *_test.cpp below DIR, built into <name>_tests and registered with CTest.
function(plannora_target)
  cmake_parse_arguments(P "" "NAME;KIND" "DIR;DEPS;TEST_DEPS;EXCLUDE" ${ARGN})
  list(TRANSFORM P_DIR APPEND "/*.cpp" OUTPUT_VARIABLE globs)
  file(GLOB_RECURSE all_sources CONFIGURE_DEPENDS ${globs})
  set(sources "")
  set(tests "")
  foreach(f IN LISTS all_sources)
    set(skip FALSE)
    foreach(ex IN LISTS P_EXCLUDE)
      if(f MATCHES "${ex}")
        set(skip TRUE)
      endif()
    endforeach()
    if(skip)
    elseif(f MATCHES "_test\\.cpp$")
      list(APPEND tests "${f}")
    elseif(f MATCHES "_testing\\.cpp$")
      list(APPEND tests "${f}")
    else()
      list(APPEND sources "${f}")
    endif()
  endforeach()

  if(P_KIND STREQUAL "EXECUTABLE")
    add_executable(${P_NAME} ${sources})
  else()
    add_library(${P_NAME} ${P_KIND} ${sources})
    target_include_directories(${P_NAME} PUBLIC "${PROJECT_SOURCE_DIR}")
  endif()
  target_compile_options(${P_NAME} PRIVATE ${PLANNORA_WARNINGS})
  target_link_libraries(${P_NAME} PUBLIC ${P_DEPS})
  target_precompile_headers(${P_NAME} PRIVATE ${PLANNORA_PCH_HEADERS})

  if(PLANNORA_TESTS AND tests AND NOT P_KIND STREQUAL "EXECUTABLE")
    add_executable(${P_NAME}_tests ${tests})
    target_compile_options(${P_NAME}_tests PRIVATE ${PLANNORA_WARNINGS})
    target_link_libraries(${P_NAME}_tests PRIVATE ${P_NAME} ${P_TEST_DEPS} GTest::gmock GTest::gtest_main)
    target_precompile_headers(${P_NAME}_tests PRIVATE ${PLANNORA_PCH_HEADERS} <gtest/gtest.h>)
    gtest_discover_tests(${P_NAME}_tests DISCOVERY_MODE PRE_TEST
      PROPERTIES ENVIRONMENT "PLANNORA_BUILD_DIR=${PROJECT_BINARY_DIR}")
  endif()
endfunction()

# Shared build settings and the one helper every folder uses to declare its target.
#
# Build cost: every translation unit here is heavy (Boost.JSON, Asio coroutines, GoogleTest,
# the widget toolkit), so the settings below are chosen by what they cost per file:
# - No precompiled headers. A header of that size is mapped into every compiler run and costs
#   about as much system time as it saves parsing; per-target copies cost ~30 s CPU each.
# - Sanitizers: the code under test (every library and program) gets AddressSanitizer and the
#   full UndefinedBehaviorSanitizer. Test files (*_test.cpp, *_testing.cpp) keep both too, but
#   without UBSan's vptr check, which instruments every call through a polymorphic pointer and
#   makes a widget test file about a third slower to compile; the library code those calls
#   land in still runs with the check.
# - lld links the large sanitized programs in a fraction of ld.bfd's time (when installed).
# - Unit tests run one process per shard, not one per test case (see plannora_add_gtest).

set(PLANNORA_WARNINGS -Wall -Wextra -Wpedantic -Wno-missing-field-initializers)
if(CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
  # libstdc++ 12's stable_sort calls its own deprecated get_temporary_buffer; clang reports that
  # at every sort of ours in C++23 (the warning's place is the library, not our code).
  list(APPEND PLANNORA_WARNINGS -Wno-deprecated-declarations)
endif()

if(PLANNORA_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
  set(PLANNORA_TEST_COMPILE_OPTIONS -fno-sanitize=vptr)
else()
  set(PLANNORA_TEST_COMPILE_OPTIONS "")
endif()

find_program(PLANNORA_LLD NAMES ld.lld-19 ld.lld)
if(PLANNORA_LLD)
  add_link_options(-fuse-ld=lld)
endif()

# Test programs start once per shard; each shard runs every Nth test case of the program
# (GoogleTest's own sharding), so CTest still spreads a program over the cores.
set(PLANNORA_TEST_SHARDS 4 CACHE STRING "CTest entries per unit-test program")

# plannora_add_gtest(<target> [SHARDS n] [TIMEOUT s])
# Registers a GoogleTest program with CTest as <target>/<i> for i in [0, n).
function(plannora_add_gtest target)
  cmake_parse_arguments(G "" "SHARDS;TIMEOUT" "" ${ARGN})
  if(NOT G_SHARDS)
    set(G_SHARDS ${PLANNORA_TEST_SHARDS})
  endif()
  math(EXPR last "${G_SHARDS} - 1")
  foreach(i RANGE ${last})
    add_test(NAME ${target}/${i} COMMAND ${target} --gtest_brief=1)
    set_tests_properties(${target}/${i} PROPERTIES
      ENVIRONMENT "PLANNORA_BUILD_DIR=${PROJECT_BINARY_DIR};GTEST_TOTAL_SHARDS=${G_SHARDS};GTEST_SHARD_INDEX=${i}")
    if(G_TIMEOUT)
      set_tests_properties(${target}/${i} PROPERTIES TIMEOUT ${G_TIMEOUT})
    endif()
  endforeach()
endfunction()

# plannora_test_program(<target>): a program built from test files: their compile options (see
# the top of this file), set once on the target.
function(plannora_test_program target)
  if(PLANNORA_TEST_COMPILE_OPTIONS)
    target_compile_options(${target} PRIVATE ${PLANNORA_TEST_COMPILE_OPTIONS})
  endif()
endfunction()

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

  if(PLANNORA_TESTS AND tests AND NOT P_KIND STREQUAL "EXECUTABLE")
    add_executable(${P_NAME}_tests ${tests})
    target_compile_options(${P_NAME}_tests PRIVATE ${PLANNORA_WARNINGS})
    target_link_libraries(${P_NAME}_tests PRIVATE ${P_NAME} ${P_TEST_DEPS} GTest::gmock GTest::gtest_main)
    plannora_test_program(${P_NAME}_tests)
    plannora_add_gtest(${P_NAME}_tests)
  endif()
endfunction()

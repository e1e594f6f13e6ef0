# Shared build settings and the one helper every folder uses to declare its target.
#
# Build cost: every translation unit here is heavy (Boost.JSON, Asio coroutines, GoogleTest,
# the widget toolkit), so the settings below are chosen by what they cost per file:
# - Precompiled headers (clang, PLANNORA_PCH) for the targets with many files: the standard
#   library, Boost.JSON and the Asio coroutine headers are most of every file's parse, and clang
#   loads their precompiled form lazily; an App file compiles in about a quarter less CPU time,
#   a unity batch of them (which parses those headers once already) 5 to 18 % less. See
#   plannora_precompile below.
# - Sanitizers: the code under test (every library and program) gets AddressSanitizer and the
#   full UndefinedBehaviorSanitizer. Test files (*_test.cpp, *_testing.cpp) keep both too, but
#   without UBSan's vptr check, which instruments every call through a polymorphic pointer and
#   makes a widget test file about a third slower to compile; the library code those calls
#   land in still runs with the check.
# - Test files are compiled without optimisation (-O0), whatever the build type: the code under
#   test keeps the build's level, and a test file's own code (a few calls per case) gains nothing
#   from it, while optimising it was half of a test file's compile time.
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
  set(PLANNORA_TEST_COMPILE_OPTIONS -fno-sanitize=vptr -O0)
else()
  set(PLANNORA_TEST_COMPILE_OPTIONS -O0)
endif()

find_program(PLANNORA_LLD NAMES ld.lld-19 ld.lld)
if(PLANNORA_LLD)
  add_link_options(-fuse-ld=lld)
endif()

# Test programs start once per shard; each shard runs every Nth test case of the program
# (GoogleTest's own sharding), so CTest still spreads a program over the cores.
set(PLANNORA_TEST_SHARDS 4 CACHE STRING "CTest entries per unit-test program")

# plannora_add_gtest(<target> [SHARDS n] [TIMEOUT s] [ALONE pattern])
# Registers a GoogleTest program with CTest as <target>/<i> for i in [0, n). The tests matching
# ALONE (a GoogleTest filter) go into one more entry, <target>/alone, that CTest runs while
# nothing else runs: they measure how fast a server answers, which a crowded machine decides.
function(plannora_add_gtest target)
  cmake_parse_arguments(G "" "SHARDS;TIMEOUT;ALONE" "" ${ARGN})
  if(NOT G_SHARDS)
    set(G_SHARDS ${PLANNORA_TEST_SHARDS})
  endif()
  set(filter "")
  if(G_ALONE)
    set(filter ";GTEST_FILTER=-${G_ALONE}")
    add_test(NAME ${target}/alone COMMAND ${target} --gtest_brief=1 --gtest_filter=${G_ALONE})
    set_tests_properties(${target}/alone PROPERTIES RUN_SERIAL TRUE
      ENVIRONMENT "PLANNORA_BUILD_DIR=${PROJECT_BINARY_DIR}")
  endif()
  math(EXPR last "${G_SHARDS} - 1")
  foreach(i RANGE ${last})
    add_test(NAME ${target}/${i} COMMAND ${target} --gtest_brief=1)
    set_tests_properties(${target}/${i} PROPERTIES
      ENVIRONMENT "PLANNORA_BUILD_DIR=${PROJECT_BINARY_DIR};GTEST_TOTAL_SHARDS=${G_SHARDS};GTEST_SHARD_INDEX=${i}${filter}")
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

# Precompiled headers: the third-party and standard headers nearly every file of ours includes,
# parsed once per target instead of once per file. Only headers from outside the project go
# here: a change to one of ours would otherwise rebuild every file of the target, and a file
# must still name what it uses (a build without PLANNORA_PCH compiles it without them).
# Off unless asked for (scripts/test.sh and scripts/build_programs.sh ask, for a new build
# folder): a precompiled header records the folder it was built in, so ccache cannot share the
# objects built with it between two checkouts; a build folder made without it keeps its hits.
option(PLANNORA_PCH "Precompile the common third-party headers (clang)" OFF)
set(PLANNORA_PCH_MIN_SOURCES 12 CACHE STRING "Fewest source files of a target that gets precompiled headers")
set(PLANNORA_PCH_HEADERS
  <algorithm> <any> <array> <atomic> <chrono> <cmath> <cstddef> <cstdint> <exception>
  <filesystem> <fstream> <functional> <map> <memory> <mutex> <optional> <set> <stdexcept>
  <string> <string_view> <thread> <type_traits> <typeindex> <utility> <variant> <vector>
  <boost/json.hpp>
  <boost/asio/any_io_executor.hpp> <boost/asio/awaitable.hpp> <boost/asio/co_spawn.hpp>
  <boost/asio/io_context.hpp> <boost/asio/post.hpp> <boost/asio/steady_timer.hpp>
  <boost/asio/use_awaitable.hpp>
  <fmt/format.h>)
if(PLANNORA_PCH AND CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
  set(PLANNORA_PCH_ON TRUE)
else()
  set(PLANNORA_PCH_ON FALSE)
endif()
# ccache caches a file built with a precompiled header only when the header carries no time
# stamp (-fno-pch-timestamp) and ccache is told that its time stamps and the macros it was built
# with may be trusted. Set here, not in a ccache configuration, so that a fresh clone and CI get
# the cache too.
set(PLANNORA_PCH_LAUNCHER "")
if(PLANNORA_PCH_ON AND CMAKE_CXX_COMPILER_LAUNCHER)
  list(GET CMAKE_CXX_COMPILER_LAUNCHER 0 launcher)
  get_filename_component(launcher "${launcher}" NAME)
  if(launcher STREQUAL "ccache")
    set(PLANNORA_PCH_LAUNCHER ${CMAKE_COMMAND} -E env
      CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime
      ${CMAKE_CXX_COMPILER_LAUNCHER})
  endif()
endif()

# plannora_precompile(<target> [TEST] [HEADERS <header>...]): the common headers (and, for a
# test program, GoogleTest's; plus any HEADERS) precompiled for <target> if it is big enough.
function(plannora_precompile target)
  cmake_parse_arguments(C "TEST" "" "HEADERS" ${ARGN})
  if(NOT PLANNORA_PCH_ON)
    return()
  endif()
  get_target_property(srcs ${target} SOURCES)
  list(FILTER srcs INCLUDE REGEX "\\.cpp$")
  list(LENGTH srcs n)
  if(n LESS PLANNORA_PCH_MIN_SOURCES)
    return()
  endif()
  set(headers ${PLANNORA_PCH_HEADERS} ${C_HEADERS})
  if(C_TEST)
    list(APPEND headers <gtest/gtest.h>)
  endif()
  target_precompile_headers(${target} PRIVATE ${headers})
  target_compile_options(${target} PRIVATE "$<$<COMPILE_LANGUAGE:CXX>:SHELL:-Xclang -fno-pch-timestamp>")
  if(PLANNORA_PCH_LAUNCHER)
    set_property(TARGET ${target} PROPERTY CXX_COMPILER_LAUNCHER ${PLANNORA_PCH_LAUNCHER})
  endif()
endfunction()

# plannora_target(NAME <name> KIND STATIC|SHARED|EXECUTABLE DIR <dir>... [DEPS ...] [TEST_DEPS ...]
#                 [PCH <header>...] [TEST_ALONE <filter>])
# Sources are every .cpp below the DIRs except *_test.cpp and *_main.cpp (for libraries);
# tests are every *_test.cpp below DIR, built into <name>_tests and registered with CTest
# (those matching TEST_ALONE in the entry that runs on a quiet machine, see plannora_add_gtest).
function(plannora_target)
  cmake_parse_arguments(P "" "NAME;KIND;TEST_ALONE" "DIR;DEPS;TEST_DEPS;EXCLUDE;PCH" ${ARGN})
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
    if(P_TEST_ALONE)
      plannora_add_gtest(${P_NAME}_tests ALONE "${P_TEST_ALONE}")
    else()
      plannora_add_gtest(${P_NAME}_tests)
    endif()
    plannora_precompile(${P_NAME}_tests TEST HEADERS ${P_PCH})
  endif()
  plannora_precompile(${P_NAME} HEADERS ${P_PCH})
endfunction()

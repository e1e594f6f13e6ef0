# Checks of the source that fail the build or the tests, not a review.
find_package(Python3 REQUIRED COMPONENTS Interpreter)

# plannora_source_check(<name> SCRIPT <script> COMMENT <text> PATTERNS <glob>...)
# A target of the default build that runs scripts/<script> over the source tree whenever a file
# matching one of the globs (relative to the source folder) or the script changes; the script's
# failure fails the build.
function(plannora_source_check name)
  cmake_parse_arguments(C "" "SCRIPT;COMMENT" "PATTERNS" ${ARGN})
  set(script "${PROJECT_SOURCE_DIR}/scripts/${C_SCRIPT}")
  list(TRANSFORM C_PATTERNS PREPEND "${PROJECT_SOURCE_DIR}/")
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${C_PATTERNS})
  set(stamp "${PROJECT_BINARY_DIR}/${name}.checked")
  add_custom_command(OUTPUT "${stamp}"
    COMMAND Python3::Interpreter "${script}" "${PROJECT_SOURCE_DIR}"
    COMMAND ${CMAKE_COMMAND} -E touch "${stamp}"
    DEPENDS "${script}" ${sources}
    COMMENT "${C_COMMENT}"
    VERBATIM)
  add_custom_target(${name} ALL DEPENDS "${stamp}")
endfunction()

# co_await operands: an object built inside the operand of a co_await fails the build
# (scripts/check_coawait_operands.py says why and what counts).
set(coawait_patterns "")
foreach(folder IN ITEMS lib platform host widgets)
  list(APPEND coawait_patterns "${folder}/*.cpp" "${folder}/*.h")
endforeach()
plannora_source_check(coawait_operands SCRIPT check_coawait_operands.py COMMENT "Checking co_await operands"
  PATTERNS ${coawait_patterns})

# Test files' own namespaces: a test file that does not keep its names in a namespace named
# after it fails the build (scripts/check_test_namespaces.py says why).
set(test_patterns "")
foreach(folder IN ITEMS lib platform host widgets backend tests)
  list(APPEND test_patterns "${folder}/*_test.cpp")
endforeach()
plannora_source_check(test_namespaces SCRIPT check_test_namespaces.py COMMENT "Checking test files' namespaces"
  PATTERNS ${test_patterns})

if(PLANNORA_TESTS)
  add_test(NAME coawait_operands_check
    COMMAND Python3::Interpreter -m unittest -q check_coawait_operands_test
    WORKING_DIRECTORY "${PROJECT_SOURCE_DIR}/scripts")
endif()

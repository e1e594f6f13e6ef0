# Checks of the source that fail the build or the tests, not a review.
#
# co_await operands: an object built inside the operand of a co_await fails the build
# (scripts/check_coawait_operands.py says why and what counts).
find_package(Python3 REQUIRED COMPONENTS Interpreter)
set(PLANNORA_COAWAIT_CHECK "${PROJECT_SOURCE_DIR}/scripts/check_coawait_operands.py")
set(coawait_globs "")
foreach(folder IN ITEMS lib platform host widgets)
  list(APPEND coawait_globs "${PROJECT_SOURCE_DIR}/${folder}/*.cpp" "${PROJECT_SOURCE_DIR}/${folder}/*.h")
endforeach()
file(GLOB_RECURSE coawait_sources CONFIGURE_DEPENDS ${coawait_globs})
add_custom_command(OUTPUT "${PROJECT_BINARY_DIR}/coawait_operands.checked"
  COMMAND Python3::Interpreter "${PLANNORA_COAWAIT_CHECK}" "${PROJECT_SOURCE_DIR}"
  COMMAND ${CMAKE_COMMAND} -E touch "${PROJECT_BINARY_DIR}/coawait_operands.checked"
  DEPENDS "${PLANNORA_COAWAIT_CHECK}" ${coawait_sources}
  COMMENT "Checking co_await operands"
  VERBATIM)
add_custom_target(coawait_operands ALL DEPENDS "${PROJECT_BINARY_DIR}/coawait_operands.checked")

# Test files' own namespaces: a test file that does not keep its names in a namespace named
# after it fails the build (scripts/check_test_namespaces.py says why).
set(PLANNORA_TEST_NAMESPACE_CHECK "${PROJECT_SOURCE_DIR}/scripts/check_test_namespaces.py")
set(test_globs "")
foreach(folder IN ITEMS lib platform host widgets backend tests)
  list(APPEND test_globs "${PROJECT_SOURCE_DIR}/${folder}/*_test.cpp")
endforeach()
file(GLOB_RECURSE test_sources CONFIGURE_DEPENDS ${test_globs})
add_custom_command(OUTPUT "${PROJECT_BINARY_DIR}/test_namespaces.checked"
  COMMAND Python3::Interpreter "${PLANNORA_TEST_NAMESPACE_CHECK}" "${PROJECT_SOURCE_DIR}"
  COMMAND ${CMAKE_COMMAND} -E touch "${PROJECT_BINARY_DIR}/test_namespaces.checked"
  DEPENDS "${PLANNORA_TEST_NAMESPACE_CHECK}" ${test_sources}
  COMMENT "Checking test files' namespaces"
  VERBATIM)
add_custom_target(test_namespaces ALL DEPENDS "${PROJECT_BINARY_DIR}/test_namespaces.checked")

if(PLANNORA_TESTS)
  add_test(NAME coawait_operands_check
    COMMAND Python3::Interpreter -m unittest -q check_coawait_operands_test
    WORKING_DIRECTORY "${PROJECT_SOURCE_DIR}/scripts")
endif()

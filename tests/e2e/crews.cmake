rallydesk_test(e2e_crews_tests
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/crews_e2e_test.cpp
  LIBS rd_workflows rd_crews)
target_include_directories(e2e_crews_tests PRIVATE ${CMAKE_SOURCE_DIR}/tests)
# The test runs the built programs.
add_dependencies(e2e_crews_tests gateeval rallydesk-cli)

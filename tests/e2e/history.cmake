rallydesk_test(e2e_history_tests
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/history_e2e_test.cpp
  LIBS rd_data)
target_include_directories(e2e_history_tests PRIVATE ${CMAKE_SOURCE_DIR}/tests)
# The test runs the built command line.
add_dependencies(e2e_history_tests rallydesk-cli)

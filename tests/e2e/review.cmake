rallydesk_test(e2e_review_tests
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/review_e2e_test.cpp
  LIBS rd_data)
target_include_directories(e2e_review_tests PRIVATE ${CMAKE_SOURCE_DIR}/tests)
# The test runs the built command line.
add_dependencies(e2e_review_tests rallydesk-cli)

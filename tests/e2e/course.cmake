rallydesk_test(e2e_course_tests
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/course_e2e_test.cpp
  LIBS rd_workflows rd_course rd_evaluation QuaZip::QuaZip)
target_include_directories(e2e_course_tests PRIVATE ${CMAKE_SOURCE_DIR}/tests)
# The test runs the built programs.
add_dependencies(e2e_course_tests gateeval rallydesk-cli)

rallydesk_test(e2e_evaluation_tests
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/evaluation_e2e_test.cpp ${CMAKE_CURRENT_LIST_DIR}/evaluation_route.h
  LIBS rd_workflows)
target_include_directories(e2e_evaluation_tests PRIVATE ${CMAKE_SOURCE_DIR}/tests)
target_compile_definitions(e2e_evaluation_tests PRIVATE
  RALLYDESK_EVALUATION_FIXTURES="${CMAKE_SOURCE_DIR}/tests/evaluation/fixtures")
# The tests run the built programs.
add_dependencies(e2e_evaluation_tests gateeval gpx2gac rallydesk-cli)

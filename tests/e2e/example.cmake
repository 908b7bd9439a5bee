rallydesk_test(e2e_example_tests
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/example_e2e_test.cpp
  LIBS rd_data rd_evaluation)
target_include_directories(e2e_example_tests PRIVATE ${CMAKE_SOURCE_DIR}/tests)
target_compile_definitions(e2e_example_tests PRIVATE
  RALLYDESK_EXAMPLE_DIR="${CMAKE_BINARY_DIR}/DATA_RallyDesk/Example"
  RALLYDESK_MAKE_FLIGHTS="$<TARGET_FILE:rd_make_flights>")
# The test reads the example as the build made it, and runs the built programs.
add_dependencies(e2e_example_tests example_competition rallydesk-cli rd_make_flights)

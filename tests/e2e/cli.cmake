rallydesk_test(e2e_cli_tests
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/cli_e2e_test.cpp
  LIBS rd_data)
target_include_directories(e2e_cli_tests PRIVATE ${CMAKE_SOURCE_DIR}/tests)
target_compile_definitions(e2e_cli_tests PRIVATE RALLYDESK_E2E_FIXTURES="${CMAKE_CURRENT_LIST_DIR}/fixtures")
# The test runs the built programs.
add_dependencies(e2e_cli_tests gateeval rallydesk-cli)

rallydesk_test(e2e_map_tests
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/map_e2e_test.cpp
  LIBS Qt6::Gui)
target_include_directories(e2e_map_tests PRIVATE ${CMAKE_SOURCE_DIR}/tests)
target_compile_definitions(e2e_map_tests PRIVATE
  RALLYDESK_EXAMPLE_DIR="${CMAKE_BINARY_DIR}/DATA_RallyDesk/Example")
add_dependencies(e2e_map_tests example_competition rallydesk-cli)

rallydesk_test(e2e_program_info_tests
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/program_info_e2e_test.cpp)
target_link_libraries(e2e_program_info_tests PRIVATE Qt6::Core)
target_compile_definitions(e2e_program_info_tests PRIVATE RALLYDESK_VERSION="${PROJECT_VERSION}")
# The test runs the built programs.
add_dependencies(e2e_program_info_tests rallydesk rallydesk-cli gateeval gpx2gac)

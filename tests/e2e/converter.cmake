rallydesk_test(e2e_converter_tests
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/converter_e2e_test.cpp)
target_link_libraries(e2e_converter_tests PRIVATE Qt6::Core)
# The test runs the built programs.
add_dependencies(e2e_converter_tests gateeval gpx2gac)

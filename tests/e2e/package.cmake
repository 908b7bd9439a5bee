rallydesk_test(e2e_package_tests
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/package_e2e_test.cpp)
target_link_libraries(e2e_package_tests PRIVATE Qt6::Core)
# The test installs the build into a temporary root and runs what it installed.
target_compile_definitions(e2e_package_tests PRIVATE
  RALLYDESK_CMAKE="${CMAKE_COMMAND}" RALLYDESK_BUILD_DIR="${CMAKE_BINARY_DIR}")
add_dependencies(e2e_package_tests rallydesk rallydesk-cli gateeval gpx2gac rd_app_assets example_competition)

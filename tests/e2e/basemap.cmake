rallydesk_test(e2e_basemap_tests
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/basemap_e2e_test.cpp
  LIBS rd_workflows PkgConfig::SQLITE3)
target_include_directories(e2e_basemap_tests PRIVATE ${CMAKE_SOURCE_DIR}/tests)
add_dependencies(e2e_basemap_tests rallydesk-cli)

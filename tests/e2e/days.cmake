# Competition days: random sequences of the office's edits, each step
# checked against a competition rebuilt from the same inputs.
rallydesk_test(e2e_days_tests
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/competition_days_test.cpp ${CMAKE_CURRENT_LIST_DIR}/competition_days.cpp
          ${CMAKE_CURRENT_LIST_DIR}/competition_days.h
  LIBS rd_workflows)
target_include_directories(e2e_days_tests PRIVATE ${CMAKE_SOURCE_DIR}/tests)
# Every step runs the built evaluator.
add_dependencies(e2e_days_tests gateeval rallydesk-cli)

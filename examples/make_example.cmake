# Builds the example competition from the text sources beside this script.
# Called with CLI, SOURCE_DIR and TARGET (the competition directory to make).
get_filename_component(parent "${TARGET}" DIRECTORY)
get_filename_component(name "${TARGET}" NAME)
file(REMOVE_RECURSE "${TARGET}")
file(MAKE_DIRECTORY "${parent}")

function(cli)
  execute_process(COMMAND "${CLI}" ${ARGN} RESULT_VARIABLE rc ERROR_VARIABLE err OUTPUT_QUIET)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "rallydesk-cli ${ARGN} failed: ${err}")
  endif()
endfunction()

cli(new "${parent}" "${name}")
file(STRINGS "${SOURCE_DIR}/settings.txt" lines ENCODING UTF-8)
foreach(line IN LISTS lines)
  string(REGEX MATCH "^([^ ]+) (.*)$" _ "${line}")
  cli(settings "${TARGET}" set "${CMAKE_MATCH_1}" "${CMAKE_MATCH_2}")
endforeach()
cli(table-import "${TARGET}" cdsJm "${SOURCE_DIR}/crews.csv")
# The course needs gateeval beside rallydesk-cli for its leg lengths and tracks.
cli(import-course "${TARGET}" "${SOURCE_DIR}/course.txt" --route RED)
cli(compute-route "${TARGET}" RED)
cli(compute-route "${TARGET}" GREEN)
# The RED route's starting list, wind and timetable, ready for its flight plans.
cli(settings "${TARGET}" set GIntSt1 0:03:00)
cli(wind "${TARGET}" RED 1 250 12 --time-to-sp 10 --first-takeoff 09:00)
cli(startlist "${TARGET}" RED --auto)
cli(timetable "${TARGET}" RED)
# The crews fly RED: their logger files (the loggers' clock is UTC, two
# hours behind the competition's), read by the evaluator as after the day.
execute_process(COMMAND "${FLIGHTS}" "${TARGET}" RED "${SOURCE_DIR}/flights.txt" 130626
                RESULT_VARIABLE rc OUTPUT_VARIABLE hand_ins ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "rd_make_flights failed: ${err}")
endif()
cli(evaluate "${TARGET}" RED)
# The judges' entries: the hand-in times, a landing letter for every crew
# (some with faults), an observation and an other penalty.
string(REGEX MATCHALL "hand-in [0-9]+ [0-9:]+" hand_ins "${hand_ins}")
foreach(line IN LISTS hand_ins)
  string(REPLACE " " ";" fields "${line}")
  list(GET fields 1 crew)
  list(GET fields 2 time)
  cli(penalties "${TARGET}" RED ${crew} --handover ${time})
endforeach()
cli(penalties "${TARGET}" RED 1 --observation 20,0,40)
cli(penalties "${TARGET}" RED 3 --other 0,20,0,0)
foreach(landing "1 B" "2 C 2" "3 A" "4 C" "5 A" "6 B" "7 E 6" "8 A" "9 B" "10 B")
  string(REPLACE " " ";" landing "${landing}")
  cli(landing "${TARGET}" RED ${landing})
endforeach()
cli(score "${TARGET}" RED)
# The example ships without the builder's backups and history.
file(REMOVE_RECURSE "${TARGET}/backup" "${TARGET}/history.log")
file(TOUCH "${STAMP}")

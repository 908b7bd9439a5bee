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
# Some judges' entries on RED, so that its results, the individual, landing
# and team results over RED have something to rank (no logger was read: every
# timed gate counts as missed).
cli(penalties "${TARGET}" RED 1 --observation 20,0,40)
cli(penalties "${TARGET}" RED 3 --other 0,20,0,0)
cli(landing "${TARGET}" RED 2 C 2)
cli(landing "${TARGET}" RED 5 A)
cli(landing "${TARGET}" RED 7 E 6)
cli(landing "${TARGET}" RED 9 B)
# The example ships without the builder's backups and history.
file(REMOVE_RECURSE "${TARGET}/backup" "${TARGET}/history.log")
file(TOUCH "${STAMP}")

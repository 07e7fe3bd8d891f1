# The newest entry of docs/changelog is the one place that gives fem1d's version and
# release date. It opens and ends like this:
#   fem1d (1.0.0) unstable; urgency=medium
#    -- fem1d maintainers <maintainers@fem1d.example>  Tue, 15 Dec 2026 12:00:00 +0000
# Included, it sets FEM1D_VERSION (1.0.0), FEM1D_DATE (2026-12-15) and FEM1D_EPOCH, the
# entry's time in seconds since 1970-01-01 UTC (SOURCE_DATE_EPOCH, as Debian's tools
# take it). Run as a script, it prints the three on one line, for shell scripts:
#   cmake -P cmake/changelog.cmake      prints: 1.0.0 2026-12-15 1797336000
set(fem1d_changelog ${CMAKE_CURRENT_LIST_DIR}/../docs/changelog)
file(STRINGS ${fem1d_changelog} fem1d_entry LIMIT_COUNT 1)
if(NOT fem1d_entry MATCHES "^fem1d \\(([0-9]+\\.[0-9]+\\.[0-9]+)\\) ")
  message(FATAL_ERROR "fem1d: docs/changelog does not open with 'fem1d (VERSION) ': '${fem1d_entry}'")
endif()
set(FEM1D_VERSION ${CMAKE_MATCH_1})

file(STRINGS ${fem1d_changelog} fem1d_entry REGEX "^ -- " LIMIT_COUNT 1)
set(fem1d_months Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec)
if(NOT fem1d_entry MATCHES ">  [A-Z][a-z][a-z], ([0-9]+) ([A-Z][a-z][a-z]) ([0-9][0-9][0-9][0-9]) ([0-9][0-9]):([0-9][0-9]):([0-9][0-9]) ([-+])([0-9][0-9])([0-9][0-9])$")
  message(FATAL_ERROR "fem1d: the newest entry of docs/changelog has no date: '${fem1d_entry}'")
endif()
# The fields, the numbers without leading zeros, which math() need not read as decimal.
set(fem1d_fields ${CMAKE_MATCH_1} ${CMAKE_MATCH_2} ${CMAKE_MATCH_3} ${CMAKE_MATCH_4}
    ${CMAKE_MATCH_5} ${CMAKE_MATCH_6} ${CMAKE_MATCH_7} ${CMAKE_MATCH_8} ${CMAKE_MATCH_9})
set(fem1d_names day month_name year hour minute second sign zone_hours zone_minutes)
foreach(fem1d_name fem1d_value IN ZIP_LISTS fem1d_names fem1d_fields)
  string(REGEX REPLACE "^0+([0-9])" "\\1" fem1d_${fem1d_name} "${fem1d_value}")
endforeach()
list(FIND fem1d_months ${fem1d_month_name} fem1d_month)
if(fem1d_month EQUAL -1)
  message(FATAL_ERROR "fem1d: the newest entry of docs/changelog has no month: '${fem1d_entry}'")
endif()
math(EXPR fem1d_month "${fem1d_month} + 1")

# Days since 1970-01-01 of a date in the proleptic Gregorian calendar, counted from a
# year that starts in March, so that February's length matters last.
set(fem1d_y ${fem1d_year})
set(fem1d_m ${fem1d_month})
if(fem1d_m LESS_EQUAL 2)
  math(EXPR fem1d_y "${fem1d_y} - 1")
  math(EXPR fem1d_m "${fem1d_m} + 9")
else()
  math(EXPR fem1d_m "${fem1d_m} - 3")
endif()
math(EXPR fem1d_days "${fem1d_y} * 365 + ${fem1d_y} / 4 - ${fem1d_y} / 100 + ${fem1d_y} / 400
                      + (153 * ${fem1d_m} + 2) / 5 + ${fem1d_day} - 1 - 719468")
math(EXPR FEM1D_EPOCH "${fem1d_days} * 86400 + ${fem1d_hour} * 3600 + ${fem1d_minute} * 60
                       + ${fem1d_second} - (${fem1d_sign}1) * (${fem1d_zone_hours} * 3600 + ${fem1d_zone_minutes} * 60)")

string(REGEX REPLACE "^([0-9])$" "0\\1" fem1d_month ${fem1d_month})
string(REGEX REPLACE "^([0-9])$" "0\\1" fem1d_day ${fem1d_day})
set(FEM1D_DATE ${fem1d_year}-${fem1d_month}-${fem1d_day})

if(CMAKE_SCRIPT_MODE_FILE STREQUAL CMAKE_CURRENT_LIST_FILE)
  execute_process(COMMAND ${CMAKE_COMMAND} -E echo "${FEM1D_VERSION} ${FEM1D_DATE} ${FEM1D_EPOCH}")
endif()

# The date that every packaged file carries, so that a package built from
# the same source is the same bytes whoever builds it, wherever and
# whenever: SOURCE_DATE_EPOCH if the builder gives one, else the date of the
# newest entry of debian/changelog, as Debian's own tools take it. It
# comes from the source itself, so a tarball without git gives the same.
# The release's source tarball has no debian/, and every file in it carries
# that date: there, it is CMakeLists.txt's.
# Sets TOLVANE_SOURCE_DATE_EPOCH (seconds since 1970, UTC).
if(DEFINED ENV{SOURCE_DATE_EPOCH})
  set(TOLVANE_SOURCE_DATE_EPOCH "$ENV{SOURCE_DATE_EPOCH}")
  return()
endif()
if(NOT EXISTS ${CMAKE_CURRENT_LIST_DIR}/../debian/changelog)
  file(TIMESTAMP ${CMAKE_CURRENT_LIST_DIR}/../CMakeLists.txt
       TOLVANE_SOURCE_DATE_EPOCH "%s" UTC)
  return()
endif()

# " -- Name <address>  Tue, 15 Dec 2026 12:00:00 +0000": the first such line
# is the newest entry's.
file(STRINGS ${CMAKE_CURRENT_LIST_DIR}/../debian/changelog trailers
     REGEX "^ -- .*  [A-Z][a-z][a-z], ")
list(GET trailers 0 trailer)
if(NOT trailer MATCHES
   ", ([0-9]+) ([A-Z][a-z][a-z]) ([0-9]+) ([0-9]+):([0-9]+):([0-9]+) ([-+])([0-9][0-9])([0-9][0-9])$")
  message(FATAL_ERROR "no date in debian/changelog: '${trailer}'")
endif()
set(day ${CMAKE_MATCH_1})
set(year ${CMAKE_MATCH_3})
set(zone_sign ${CMAKE_MATCH_7})
math(EXPR seconds_of_day
     "${CMAKE_MATCH_4} * 3600 + ${CMAKE_MATCH_5} * 60 + ${CMAKE_MATCH_6}")
# A zone east of Greenwich is ahead of UTC: its time is later by the offset.
math(EXPR east "(1${CMAKE_MATCH_8} - 100) * 3600 + (1${CMAKE_MATCH_9} - 100) * 60")
if(zone_sign STREQUAL "-")
  math(EXPR east "-${east}")
endif()
set(months Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec)
list(FIND months ${CMAKE_MATCH_2} month)
math(EXPR month "${month} + 1")
# Days from 1970-01-01 to the date, in the proleptic Gregorian calendar
# (Howard Hinnant's days_from_civil), with the year starting in March.
if(month LESS_EQUAL 2)
  math(EXPR year "${year} - 1")
  math(EXPR month "${month} + 9")
else()
  math(EXPR month "${month} - 3")
endif()
math(EXPR era "${year} / 400")
math(EXPR year_of_era "${year} - ${era} * 400")
math(EXPR day_of_year "(153 * ${month} + 2) / 5 + ${day} - 1")
math(EXPR day_of_era
     "${year_of_era} * 365 + ${year_of_era} / 4 - ${year_of_era} / 100 + ${day_of_year}")
math(EXPR days "${era} * 146097 + ${day_of_era} - 719468")
math(EXPR TOLVANE_SOURCE_DATE_EPOCH
     "${days} * 86400 + ${seconds_of_day} - (${east})")

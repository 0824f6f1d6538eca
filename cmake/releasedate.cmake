# The release date is written once, as YYYY-MM-DD (the metainfo's and the
# manual page's form); the Debian change log wants it as RFC 2822, with its
# day of the week, which is worked out here.

# Sets `out` to "<Day>, DD Mon YYYY 12:00:00 +0000" for the date `iso`.
function(balise_changelog_date iso out)
  if(NOT iso MATCHES "^([0-9][0-9][0-9][0-9])-([0-9][0-9])-([0-9][0-9])$")
    message(FATAL_ERROR "release date \"${iso}\" is not YYYY-MM-DD")
  endif()
  set(year ${CMAKE_MATCH_1})
  set(mm ${CMAKE_MATCH_2})
  set(dd ${CMAKE_MATCH_3})
  # Leading zeros dropped before any arithmetic.
  string(REGEX REPLACE "^0" "" month "${mm}")
  string(REGEX REPLACE "^0" "" day "${dd}")
  # Sakamoto's rule: 0 is Sunday; January and February count in the year before.
  set(offsets 0 3 2 5 0 3 5 1 4 6 2 4)
  math(EXPR index "${month} - 1")
  list(GET offsets ${index} offset)
  set(y ${year})
  if(month LESS 3)
    math(EXPR y "${y} - 1")
  endif()
  math(EXPR weekday "(${y} + ${y} / 4 - ${y} / 100 + ${y} / 400 + ${offset} + ${day}) % 7")
  set(days Sun Mon Tue Wed Thu Fri Sat)
  set(months Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec)
  list(GET days ${weekday} dayname)
  list(GET months ${index} monthname)
  set(${out} "${dayname}, ${dd} ${monthname} ${year} 12:00:00 +0000" PARENT_SCOPE)
endfunction()

# Run as a script (cmake -DDATE=... -P releasedate.cmake), it prints the
# change log's form: the tests compare it with date(1).
if(CMAKE_SCRIPT_MODE_FILE STREQUAL CMAKE_CURRENT_LIST_FILE)
  balise_changelog_date("${DATE}" changelog)
  message("${changelog}")
endif()

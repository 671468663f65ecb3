# The service table check. A service header is a header under src/ with a line starting
# "// Service:" (it says how a caller reaches the service). Every service header must be a row of
# the service table in docs/ARCHITECTURE.md, and every row's header and installer file must exist.
# Every header with "static inline std::function" hook slots must be a row of the table of hook
# slots still to convert, with its count of slots.
#
#   cmake -DROOT=<source dir> -P cmake/CheckServiceTable.cmake
#
# DOC names another file than docs/ARCHITECTURE.md. The table is the one whose header row starts
# "| service |"; a row names its header (relative to src/) in backquotes in its first cell and its
# installer file (relative to src/, or "-" where the header installs its own answer) in its fourth.
# The table of hook slots is the one whose header row starts "| still hook slots |"; a row names
# its header (relative to src/) first in its first cell and the count in its second.
cmake_policy(VERSION 3.25)

if(NOT DEFINED ROOT)
  message(FATAL_ERROR "CheckServiceTable: pass -DROOT=<source dir>")
endif()
if(NOT DEFINED DOC)
  set(DOC ${ROOT}/docs/ARCHITECTURE.md)
endif()
get_filename_component(ROOT ${ROOT} ABSOLUTE)
get_filename_component(DOC ${DOC} ABSOLUTE)
set(src ${ROOT}/src)
file(RELATIVE_PATH doc_name ${ROOT} ${DOC})
set(errors)

file(STRINGS ${DOC} doc_lines)

# The line numbers of a table's rows: the lines after the header row matching the regex and its
# rule, up to the first line that is not a row; an error naming the table when none matches.
function(table_rows header_regex name out)
  set(numbers)
  set(found OFF)
  set(n 0)
  foreach(line IN LISTS doc_lines)
    math(EXPR n "${n} + 1")
    if(line MATCHES "${header_regex}")
      set(found ON)
    elseif(found AND NOT line MATCHES "^\\|")
      break()
    elseif(found AND NOT line MATCHES "^\\| *-+ *\\|")
      list(APPEND numbers ${n})
    endif()
  endforeach()
  if(NOT found)
    set(errors ${errors} "${doc_name}: no table with a \"${name}\" header row" PARENT_SCOPE)
  endif()
  set(${out} ${numbers} PARENT_SCOPE)
endfunction()

# The service table.
table_rows("^\\| *service *\\|" "| service |" service_rows)
set(rows)
foreach(n IN LISTS service_rows)
  math(EXPR at "${n} - 1")
  list(GET doc_lines ${at} line)
  string(REGEX MATCH "^\\|([^|]*)\\|([^|]*)\\|([^|]*)\\|([^|]*)\\|" cells "${line}")
  if(NOT cells)
    list(APPEND errors "${doc_name}:${n}: a row needs four cells")
    continue()
  endif()
  set(first "${CMAKE_MATCH_1}")
  string(STRIP "${CMAKE_MATCH_4}" installer)
  string(REGEX MATCH "`([^`]+\\.h)`" named "${first}")
  if(NOT named)
    list(APPEND errors "${doc_name}:${n}: the first cell names no header in backquotes")
    continue()
  endif()
  set(header "${CMAKE_MATCH_1}")
  list(APPEND rows "${header}")
  if(NOT EXISTS ${src}/${header})
    list(APPEND errors "${doc_name}:${n}: no header src/${header}")
  endif()
  string(REGEX REPLACE "`" "" installer "${installer}")
  if(NOT installer STREQUAL "-" AND NOT EXISTS ${src}/${installer})
    list(APPEND errors "${doc_name}:${n}: no installer file src/${installer}")
  endif()
endforeach()

# The table of hook slots still to convert.
table_rows("^\\| *still hook slots *\\|" "| still hook slots |" slot_rows)
set(hook_rows)
foreach(n IN LISTS slot_rows)
  math(EXPR at "${n} - 1")
  list(GET doc_lines ${at} line)
  if(NOT line MATCHES "^\\| *`?([^ `|]+\\.h)`?[^|]*\\| *([0-9]+) *\\|")
    list(APPEND errors "${doc_name}:${n}: a hook slot row needs a header and a count")
    continue()
  endif()
  set(header "${CMAKE_MATCH_1}")
  set(count "${CMAKE_MATCH_2}")
  list(APPEND hook_rows "${header}")
  if(NOT EXISTS ${src}/${header})
    list(APPEND errors "${doc_name}:${n}: no header src/${header}")
    continue()
  endif()
  file(STRINGS ${src}/${header} slots REGEX "static inline std::function")
  list(LENGTH slots found)
  if(NOT found EQUAL count)
    list(APPEND errors "${doc_name}:${n}: src/${header} holds ${found} hook slots, not ${count}")
  endif()
endforeach()

# The service headers of src/, and the headers with hook slots.
file(GLOB_RECURSE headers RELATIVE ${src} ${src}/*.h)
list(SORT headers)
foreach(header IN LISTS headers)
  file(STRINGS ${src}/${header} marker REGEX "^// Service:" LIMIT_COUNT 1)
  if(marker AND NOT header IN_LIST rows)
    list(APPEND errors "src/${header}: a service header without a row in ${doc_name}'s table")
  endif()
  file(STRINGS ${src}/${header} slot REGEX "static inline std::function" LIMIT_COUNT 1)
  if(slot AND NOT header IN_LIST hook_rows)
    list(APPEND errors "src/${header}: hook slots without a row in ${doc_name}'s table of hook slots")
  endif()
endforeach()

if(errors)
  list(JOIN errors "\n" text)
  message(FATAL_ERROR "${text}")
endif()

# The service table check. A service header is a header under src/ with a line starting
# "// Service:" (it says how a caller reaches the service). Every service header must be a row of
# the service table in docs/ARCHITECTURE.md, and every row's header and installer file must exist.
#
#   cmake -DROOT=<source dir> -P cmake/CheckServiceTable.cmake
#
# DOC names another file than docs/ARCHITECTURE.md. The table is the one whose header row starts
# "| service |"; a row names its header (relative to src/) in backquotes in its first cell and its
# installer file (relative to src/, or "-" where the header installs its own answer) in its fourth.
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

# The rows: the lines of the table after its header row and its rule, up to the first line that is
# not a row.
file(STRINGS ${DOC} doc_lines)
set(rows)
set(in_table OFF)
set(n 0)
foreach(line IN LISTS doc_lines)
  math(EXPR n "${n} + 1")
  if(line MATCHES "^\\| *service *\\|")
    set(in_table ON)
    continue()
  endif()
  if(NOT in_table)
    continue()
  endif()
  if(NOT line MATCHES "^\\|")
    break()
  endif()
  if(line MATCHES "^\\| *-+ *\\|")
    continue()
  endif()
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
if(NOT in_table)
  list(APPEND errors "${doc_name}: no table with a \"| service |\" header row")
endif()

# The service headers of src/.
file(GLOB_RECURSE headers RELATIVE ${src} ${src}/*.h)
list(SORT headers)
foreach(header IN LISTS headers)
  file(STRINGS ${src}/${header} marker REGEX "^// Service:" LIMIT_COUNT 1)
  if(marker AND NOT header IN_LIST rows)
    list(APPEND errors "src/${header}: a service header without a row in ${doc_name}'s table")
  endif()
endforeach()

if(errors)
  list(JOIN errors "\n" text)
  message(FATAL_ERROR "${text}")
endif()

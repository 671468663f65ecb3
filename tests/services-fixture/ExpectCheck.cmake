# Runs the service table check on a copy of this fixture tree, after planting one service header
# (PLANT_HEADER under src/), one service table row (PLANT_ROW, after the table's last row) or one
# hook slot (PLANT_SLOT: appended to that header under src/). With EXPECT empty the check must
# pass; otherwise it must fail with an error matching the EXPECT regex.
cmake_policy(VERSION 3.25)

file(REMOVE_RECURSE ${WORK})
file(COPY ${FIXTURE}/ DESTINATION ${WORK})
if(PLANT_HEADER)
  file(WRITE ${WORK}/src/${PLANT_HEADER} "#pragma once\n\n// Service: planted.\nclass Planted {};\n")
endif()
if(PLANT_ROW)
  file(READ ${WORK}/docs/ARCHITECTURE.md doc)
  string(REPLACE "high/HighServices.cpp |\n" "high/HighServices.cpp |\n${PLANT_ROW}\n" doc "${doc}")
  file(WRITE ${WORK}/docs/ARCHITECTURE.md "${doc}")
endif()
if(PLANT_SLOT)
  file(APPEND ${WORK}/src/${PLANT_SLOT} "struct Planted {\n    static inline std::function<void()> Slot;\n};\n")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} -DROOT=${WORK} -P ${CHECK}
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
include(${CMAKE_CURRENT_LIST_DIR}/../../cmake/ExpectCheckResult.cmake)
expect_check_result("${rc}" "${err}" "${EXPECT}")

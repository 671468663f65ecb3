# Runs the layer check on a copy of this fixture tree, after planting one include line
# (PLANT_INCLUDE at the end of src/PLANT_FILE) or one baseline line (BASELINE_LINE). With EXPECT
# empty the check must pass; otherwise it must fail with an error matching the EXPECT regex.
cmake_policy(VERSION 3.25)

file(REMOVE_RECURSE ${WORK})
file(COPY ${FIXTURE}/ DESTINATION ${WORK})
if(PLANT_FILE)
  file(APPEND ${WORK}/src/${PLANT_FILE} "#include \"${PLANT_INCLUDE}\"\n")
endif()
if(BASELINE_LINE)
  file(APPEND ${WORK}/baseline.txt "${BASELINE_LINE}\n")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} -DROOT=${WORK} -DTABLE=${WORK}/layers.txt
                        -DBASELINE=${WORK}/baseline.txt -P ${CHECK}
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
include(${CMAKE_CURRENT_LIST_DIR}/../../cmake/ExpectCheckResult.cmake)
expect_check_result("${rc}" "${err}" "${EXPECT}")

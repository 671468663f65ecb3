# The layer check on src/ (cmake/CheckLayers.cmake with cmake/layers.txt and the baseline), and
# the check's own cases on the fixture tree in tests/layers-fixture/.
add_test(NAME layers COMMAND ${CMAKE_COMMAND} -DROOT=${CMAKE_SOURCE_DIR}
                             -P ${CMAKE_SOURCE_DIR}/cmake/CheckLayers.cmake)
set_tests_properties(layers PROPERTIES LABELS layers)

function(layer_check_case name plant_file plant_include baseline_line expect)
  add_test(NAME layers_fixture_${name}
           COMMAND ${CMAKE_COMMAND} -DCHECK=${CMAKE_SOURCE_DIR}/cmake/CheckLayers.cmake
                   -DFIXTURE=${CMAKE_SOURCE_DIR}/tests/layers-fixture
                   -DWORK=${CMAKE_CURRENT_BINARY_DIR}/layers-fixture/${name}
                   -DPLANT_FILE=${plant_file} -DPLANT_INCLUDE=${plant_include}
                   -DBASELINE_LINE=${baseline_line} -DEXPECT=${expect}
                   -P ${CMAKE_SOURCE_DIR}/tests/layers-fixture/ExpectCheck.cmake)
  set_tests_properties(layers_fixture_${name} PROPERTIES LABELS layers)
endfunction()

# name          planted in         planted include   baseline line               expected error
layer_check_case(clean  "" "" "" "")
layer_check_case(upward low/Low.h high/Top.h "" [=[src/low/Low\.h:6: includes "high/Top\.h": low may include only platform \(layers\.txt\)]=])
layer_check_case(bottom platform/Base.h low/Low.h "" [=[src/platform/Base\.h:5: includes "low/Low\.h": platform may include nothing outside platform]=])
layer_check_case(shared high/Shared.h high/Top.h "" [=[src/high/Shared\.h:5: includes "high/Top\.h": shared header high/Shared\.h may include only low platform and shared headers]=])
layer_check_case(other_line low/Old.h high/sub/Deep.h "" [=[src/low/Old\.h:5: includes "high/sub/Deep\.h"]=])
layer_check_case(stale "" "" "low/Low.h -> high/Gone.h" [=[baseline\.txt:3: stale: "low/Low\.h -> high/Gone\.h" no longer occurs]=])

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

# The service table: every service header of src/ is a row of docs/ARCHITECTURE.md's table and
# every row's header and installer exist, and every header with hook slots is a row of the table
# of slots still to convert with its count (cmake/CheckServiceTable.cmake); and the check's own
# cases on the fixture tree in tests/services-fixture/.
add_test(NAME service_table COMMAND ${CMAKE_COMMAND} -DROOT=${CMAKE_SOURCE_DIR}
                                    -P ${CMAKE_SOURCE_DIR}/cmake/CheckServiceTable.cmake)
set_tests_properties(service_table PROPERTIES LABELS layers)

function(service_table_case name plant_header plant_row plant_slot expect)
  add_test(NAME service_table_fixture_${name}
           COMMAND ${CMAKE_COMMAND} -DCHECK=${CMAKE_SOURCE_DIR}/cmake/CheckServiceTable.cmake
                   -DFIXTURE=${CMAKE_SOURCE_DIR}/tests/services-fixture
                   -DWORK=${CMAKE_CURRENT_BINARY_DIR}/services-fixture/${name}
                   -DPLANT_HEADER=${plant_header} -DPLANT_ROW=${plant_row}
                   -DPLANT_SLOT=${plant_slot} -DEXPECT=${expect}
                   -P ${CMAKE_SOURCE_DIR}/tests/services-fixture/ExpectCheck.cmake)
  set_tests_properties(service_table_fixture_${name} PROPERTIES LABELS layers)
endfunction()

# name         planted header  planted row  planted slot  expected error
service_table_case(clean "" "" "" "")
service_table_case(unlisted low/Music.h "" "" [=[src/low/Music\.h: a service header without a row]=])
service_table_case(no_header "" "| `low/Gone.h` | low | high | high/HighServices.cpp |" "" [=[docs/ARCHITECTURE\.md:6: no header src/low/Gone\.h]=])
service_table_case(no_installer "" "| `low/Sounds.h` | low | high | high/Gone.cpp |" "" [=[docs/ARCHITECTURE\.md:6: no installer file src/high/Gone\.cpp]=])
service_table_case(no_cells "" "| `low/Sounds.h` | low |" "" [=[docs/ARCHITECTURE\.md:6: a row needs four cells]=])
service_table_case(slot_count "" "" low/Hooks.h [=[docs/ARCHITECTURE\.md:9: src/low/Hooks\.h holds 2 hook slots, not 1]=])
service_table_case(unlisted_slots "" "" low/Plain.h [=[src/low/Plain\.h: hook slots without a row]=])

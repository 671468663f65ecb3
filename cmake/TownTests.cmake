# One GoogleTest executable per top-level folder of tests/, each test labelled with the last
# part of its subsystem folder so that `ctest -L grid` runs one subsystem.
find_package(GTest REQUIRED)
include(GoogleTest)

# Folders whose subsystem is their subfolder (world/grid is "grid"); others label by themselves.
# tests/support/TestMain.cpp gets the same list, so the labels here and its filters agree.
set(TOWN_NESTED_SUBSYSTEMS world gui session)

# Third-party and standard headers that (nearly) every test source includes, compiled once.
# Headers that one or two sources include (cpp-httplib, simdjson) would only make every
# source load a larger header, and gmock is linked but included by none. CMake adds
# -Winvalid-pch, so with -Werror a header the compiler refuses to reuse fails the build.
set(TOWN_TEST_PCH <gtest/gtest.h> <tsl/ordered_map.h> <algorithm> <cstdint> <functional>
                  <map> <memory> <optional> <string> <utility> <vector>)

# ccache caches a source built with a precompiled header only when told to overlook the
# header's definitions and time macros; without this every test source is compiled afresh.
set(test_launcher ${CMAKE_CXX_COMPILER_LAUNCHER})
if(CMAKE_CXX_COMPILER_LAUNCHER MATCHES "ccache")
  set(test_launcher env CCACHE_SLOPPINESS=pch_defines,time_macros ${CMAKE_CXX_COMPILER_LAUNCHER})
endif()

file(GLOB_RECURSE SUPPORT_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/support/*.cpp)
add_library(test_support STATIC ${SUPPORT_SOURCES})
target_include_directories(test_support PUBLIC ${CMAKE_SOURCE_DIR}/tests ${CMAKE_SOURCE_DIR}/src)
target_compile_options(test_support PRIVATE ${TOWN_WARNINGS})
target_compile_definitions(test_support PUBLIC TOWN_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
target_link_libraries(test_support PUBLIC game GTest::gtest GTest::gmock)
# The start-up road's tests sign in with the loopback peer.
if(TARGET backend_peer)
  target_link_libraries(test_support PUBLIC backend_peer)
endif()
target_precompile_headers(test_support PRIVATE ${TOWN_TEST_PCH})
set_target_properties(test_support PROPERTIES CXX_COMPILER_LAUNCHER "${test_launcher}")
list(JOIN TOWN_NESTED_SUBSYSTEMS "," nested_subsystems)
set_source_files_properties(
  ${CMAKE_SOURCE_DIR}/tests/support/TestMain.cpp
  PROPERTIES COMPILE_DEFINITIONS TOWN_NESTED_SUBSYSTEMS="${nested_subsystems}"
             SKIP_PRECOMPILE_HEADERS ON)

file(GLOB TEST_DIRS LIST_DIRECTORIES true CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/*)
foreach(test_dir ${TEST_DIRS})
  get_filename_component(top ${test_dir} NAME)
  if(NOT IS_DIRECTORY ${test_dir} OR top STREQUAL "support" OR top STREQUAL "helpers")
    continue()
  endif()
  file(GLOB_RECURSE test_sources CONFIGURE_DEPENDS ${test_dir}/*.cpp)
  if(NOT test_sources)
    continue()
  endif()
  set(labels)
  foreach(src ${test_sources})
    file(RELATIVE_PATH rel ${test_dir} ${src})
    set(label ${top})
    if(top IN_LIST TOWN_NESTED_SUBSYSTEMS AND rel MATCHES "^([^/]+)/")
      set(label ${CMAKE_MATCH_1})
    endif()
    list(APPEND labels ${label})
  endforeach()
  list(REMOVE_DUPLICATES labels)
  set(exe tests_${top})
  add_executable(${exe} ${test_sources})
  target_compile_options(${exe} PRIVATE ${TOWN_WARNINGS})
  target_link_libraries(${exe} PRIVATE test_support)
  set_target_properties(${exe} PROPERTIES CXX_COMPILER_LAUNCHER "${test_launcher}")
  # The backend tests add cpp-httplib's definitions, so they compile their own copy.
  if(top STREQUAL "backend")
    target_precompile_headers(${exe} PRIVATE ${TOWN_TEST_PCH})
  else()
    target_precompile_headers(${exe} REUSE_FROM test_support)
  endif()
  foreach(label ${labels})
    # "@label" is turned into the list of that label's tests by tests/support/TestMain.cpp.
    gtest_discover_tests(${exe} TEST_FILTER "@${label}" PROPERTIES LABELS ${label}
                         DISCOVERY_TIMEOUT 60)
  endforeach()
endforeach()

# The platform tests draw with the OpenGL renderer off screen too.
target_link_libraries(tests_platform PRIVATE platform_render)

# The backend tests talk to the loopback peer, a local web server (cpp-httplib) whose TLS
# certificates they make with OpenSSL; the services tests link it too. Both install the
# reporter that fails a test on a request nobody scripted.
foreach(exe tests_backend tests_services)
  if(TARGET ${exe})
    target_link_libraries(${exe} PRIVATE backend_peer)
  endif()
endforeach()
# The refused certificates' TLS server of the backend tests serves with cpp-httplib itself.
if(TARGET tests_backend)
  target_link_libraries(tests_backend PRIVATE ${TOWN_HTTPLIB} OpenSSL::SSL OpenSSL::Crypto)
endif()
if(TARGET tests_services)
  # The older web client's tests answer from the platform tests' scripted peer.
  target_sources(tests_services
                 PRIVATE ${CMAKE_SOURCE_DIR}/tests/backend/support/PeerFailureReporter.cpp
                         ${CMAKE_SOURCE_DIR}/tests/platform/http/RawHttpPeer.cpp)
endif()

# Who may include whom: the layer table, its shared headers and roots, and the baseline.
include(${CMAKE_CURRENT_LIST_DIR}/TownLayers.cmake)

# The host end to end, as scripts/run starts it.
add_test(NAME town_host_end_to_end
         COMMAND ${CMAKE_SOURCE_DIR}/tests/app/host_test.sh $<TARGET_FILE:town>)
set_tests_properties(town_host_end_to_end PROPERTIES LABELS app)

# The start-up road in the host: signed in with the in-process peer, again, and offline.
add_test(NAME town_start_up_road
         COMMAND ${CMAKE_SOURCE_DIR}/tests/app/road_test.sh $<TARGET_FILE:town>)
set_tests_properties(town_start_up_road PROPERTIES LABELS app)

# The back key in the host: the quit question, answered yes and no, on the end-of-service screen
# and while playing.
add_test(NAME town_back_quit
         COMMAND ${CMAKE_SOURCE_DIR}/tests/app/back_quit_test.sh $<TARGET_FILE:town>)
set_tests_properties(town_back_quit PROPERTIES LABELS app)

# The host in a window on a virtual display (xvfb-run; skipped when it is missing).
add_test(NAME town_window_on_xvfb
         COMMAND ${CMAKE_SOURCE_DIR}/tests/app/window_test.sh $<TARGET_FILE:town>)
set_tests_properties(town_window_on_xvfb PROPERTIES LABELS app SKIP_RETURN_CODE 77 TIMEOUT 120)

# The demo town's screenshots against the golden images (scripts/update-golden writes them).
add_executable(image_compare ${CMAKE_SOURCE_DIR}/tests/helpers/ImageCompare.cpp)
target_compile_options(image_compare PRIVATE ${TOWN_WARNINGS})
target_link_libraries(image_compare PRIVATE platform)
add_test(NAME town_golden_screenshots
         COMMAND ${CMAKE_SOURCE_DIR}/tests/app/golden_test.sh $<TARGET_FILE:town>
                 $<TARGET_FILE:image_compare> ${CMAKE_BINARY_DIR}/golden-out
                 $<TARGET_FILE:town_scene_shot>)
set_tests_properties(town_golden_screenshots PROPERTIES LABELS app TIMEOUT 300)
# The demo town with world objects put in, drawn off screen (and with a GUI test screen over it).
add_executable(town_scene_shot ${CMAKE_SOURCE_DIR}/tests/helpers/SceneShot.cpp
                               ${CMAKE_SOURCE_DIR}/tests/helpers/SceneShotQuests.cpp)
target_compile_options(town_scene_shot PRIVATE ${TOWN_WARNINGS})
target_link_libraries(town_scene_shot PRIVATE test_support platform_render)

# The replay's scripts played headless, for scripts/update-golden and the crash test.
add_executable(replay_runner ${CMAKE_SOURCE_DIR}/tests/helpers/ReplayRunner.cpp)
target_compile_options(replay_runner PRIVATE ${TOWN_WARNINGS})
target_link_libraries(replay_runner PRIVATE test_support ${CMAKE_DL_LIBS})
add_dependencies(tests_gamestate replay_runner)
target_compile_definitions(tests_gamestate
                           PRIVATE TOWN_REPLAY_RUNNER="$<TARGET_FILE:replay_runner>")

# A helper program that the store tests start over a data folder: it buys a premium product
# and kills itself with SIGKILL on the way.
add_executable(store_kill_helper ${CMAKE_SOURCE_DIR}/tests/helpers/StoreKillHelper.cpp)
target_compile_options(store_kill_helper PRIVATE ${TOWN_WARNINGS})
target_link_libraries(store_kill_helper PRIVATE test_support)
add_dependencies(tests_services store_kill_helper)
target_compile_definitions(tests_services
                           PRIVATE TOWN_STORE_KILL_HELPER="$<TARGET_FILE:store_kill_helper>")

# The demo localisation and font content regenerates byte for byte.
add_test(NAME contentgen_matches_content
         COMMAND ${CMAKE_SOURCE_DIR}/tests/app/contentgen_test.sh $<TARGET_FILE:contentgen>)
set_tests_properties(contentgen_matches_content PROPERTIES LABELS app)
# A helper program that the backend tests start and kill: one content check, then exit.
add_executable(content_check_helper ${CMAKE_SOURCE_DIR}/tests/helpers/ContentCheckHelper.cpp)
target_compile_options(content_check_helper PRIVATE ${TOWN_WARNINGS})
target_link_libraries(content_check_helper PRIVATE game)
add_dependencies(tests_backend content_check_helper)
target_compile_definitions(tests_backend
                           PRIVATE TOWN_CONTENT_CHECK_HELPER="$<TARGET_FILE:content_check_helper>")


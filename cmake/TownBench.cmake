# Benchmarks: bench/<area>.cpp becomes bench/bench_<area> in the build folder.
find_package(benchmark REQUIRED)
find_package(nlohmann_json QUIET)

# The areas whose benchmark links the test support (tests/support: TestTown and the guards and
# fakes it is made of). That library is built only with the tests, so these benchmarks exist
# only where the tests do; the others build in every configuration.
set(TOWN_BENCH_WITH_TEST_SUPPORT game_load town_frame gui_screens startup)
# The HUD's frame over the demo town.
list(APPEND TOWN_BENCH_WITH_TEST_SUPPORT hud_update)
# The vendor and crafting windows open over the demo town.
list(APPEND TOWN_BENCH_WITH_TEST_SUPPORT resident_windows)
# The selected mode's frame starts the demo town through the scripts' runner.
list(APPEND TOWN_BENCH_WITH_TEST_SUPPORT selected_frame)
# The dialog queue's visit and the level-up screen over the demo town.
list(APPEND TOWN_BENCH_WITH_TEST_SUPPORT dialogs)
# The guidance visuals' frame over the demo town with its HUD.
list(APPEND TOWN_BENCH_WITH_TEST_SUPPORT guidance_visuals)
# The debug screen's clock line over the demo town.
list(APPEND TOWN_BENCH_WITH_TEST_SUPPORT menus)
# The resident windows' modes over the demo town.
list(APPEND TOWN_BENCH_WITH_TEST_SUPPORT window_modes)
# The quest dialogs built over the demo town with its HUD.
list(APPEND TOWN_BENCH_WITH_TEST_SUPPORT quest_dialogs)

# What scripts/bench builds: every benchmark of this configuration.
add_custom_target(benchmarks)

file(GLOB BENCH_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/bench/*.cpp)
foreach(src ${BENCH_SOURCES})
  get_filename_component(area ${src} NAME_WE)
  set(exe bench_${area})
  if(area IN_LIST TOWN_BENCH_WITH_TEST_SUPPORT AND NOT TARGET test_support)
    continue()
  endif()
  add_executable(${exe} ${src})
  set_target_properties(${exe} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bench)
  target_compile_options(${exe} PRIVATE ${TOWN_WARNINGS})
  target_compile_definitions(${exe} PRIVATE TOWN_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
  target_link_libraries(${exe} PRIVATE game benchmark::benchmark)
  if(nlohmann_json_FOUND)
    target_link_libraries(${exe} PRIVATE nlohmann_json::nlohmann_json)
  endif()
  if(area IN_LIST TOWN_BENCH_WITH_TEST_SUPPORT)
    target_link_libraries(${exe} PRIVATE test_support)
  endif()
  add_dependencies(benchmarks ${exe})
endforeach()

# The sheet-loading benchmark compares against libcsv (no pkg-config file: plain lookup).
find_library(CSV_LIBRARY csv)
find_path(CSV_INCLUDE_DIR csv.h)
if(TARGET bench_content_database AND CSV_LIBRARY AND CSV_INCLUDE_DIR)
  target_include_directories(bench_content_database PRIVATE ${CSV_INCLUDE_DIR})
  target_link_libraries(bench_content_database PRIVATE ${CSV_LIBRARY})
  target_compile_definitions(bench_content_database PRIVATE TOWN_HAVE_LIBCSV=1)
endif()

# The GUI touch benchmark compares its hit test against Box2D's query (libbox2d-dev).
find_package(box2d CONFIG QUIET)
if(TARGET bench_gui_touch AND TARGET box2d::box2d)
  target_link_libraries(bench_gui_touch PRIVATE box2d::box2d)
  target_compile_definitions(bench_gui_touch PRIVATE TOWN_HAVE_BOX2D=1)
endif()

# The render benchmark draws with OpenGL off screen.
if(TARGET bench_render)
  target_link_libraries(bench_render PRIVATE platform_render)
endif()

# The resident benchmark compares the wish choice against GSL's discrete distribution
# (libgsl-dev).
find_library(GSL_LIBRARY gsl)
find_library(GSLCBLAS_LIBRARY gslcblas)
find_path(GSL_INCLUDE_DIR gsl/gsl_randist.h)
if(TARGET bench_residents AND GSL_LIBRARY AND GSLCBLAS_LIBRARY AND GSL_INCLUDE_DIR)
  target_include_directories(bench_residents PRIVATE ${GSL_INCLUDE_DIR})
  target_link_libraries(bench_residents PRIVATE ${GSL_LIBRARY} ${GSLCBLAS_LIBRARY})
  target_compile_definitions(bench_residents PRIVATE TOWN_HAVE_GSL=1)
endif()

# The camera benchmark compares its ray and ground maths against GLM's (libglm-dev, headers only).
find_path(GLM_INCLUDE_DIR glm/gtx/intersect.hpp)
if(TARGET bench_camera AND GLM_INCLUDE_DIR)
  target_include_directories(bench_camera SYSTEM PRIVATE ${GLM_INCLUDE_DIR})
  target_compile_definitions(bench_camera PRIVATE TOWN_HAVE_GLM=1)
endif()
# The guidance visuals' benchmark frames the town with a view camera (platform_render) and
# compares the screen mask's projection against glm::project.
if(TARGET bench_guidance_visuals)
  target_link_libraries(bench_guidance_visuals PRIVATE platform_render)
  if(GLM_INCLUDE_DIR)
    target_include_directories(bench_guidance_visuals SYSTEM PRIVATE ${GLM_INCLUDE_DIR})
    target_compile_definitions(bench_guidance_visuals PRIVATE TOWN_HAVE_GLM=1)
  endif()
endif()

# Benchmarks: bench/<area>.cpp becomes bench/bench_<area> in the build folder.
find_package(benchmark REQUIRED)
find_package(nlohmann_json QUIET)

file(GLOB BENCH_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/bench/*.cpp)
foreach(src ${BENCH_SOURCES})
  get_filename_component(area ${src} NAME_WE)
  set(exe bench_${area})
  add_executable(${exe} ${src})
  set_target_properties(${exe} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bench)
  target_compile_options(${exe} PRIVATE ${TOWN_WARNINGS})
  target_compile_definitions(${exe} PRIVATE TOWN_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
  target_link_libraries(${exe} PRIVATE game benchmark::benchmark)
  if(nlohmann_json_FOUND)
    target_link_libraries(${exe} PRIVATE nlohmann_json::nlohmann_json)
  endif()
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

# The load bench plays the own-town loading of the test support on a town it generates.
if(TARGET bench_game_load AND TARGET test_support)
  target_link_libraries(bench_game_load PRIVATE test_support)
endif()

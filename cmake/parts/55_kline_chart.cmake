# The chart component: bar and minute records with their text formats, the indicators, the
# trading-period arithmetic, and the K-line and minute chart views with their painters.
file(GLOB KLINE_CHART_SOURCES CONFIGURE_DEPENDS src/kline_chart/*.cpp src/kline_chart/*.h)
quorvex_library(quorvex_kline_chart SOURCES ${KLINE_CHART_SOURCES}
  LIBS quorvex_ui_base quorvex_kit Qt6::Core Qt6::Gui Qt6::Widgets)

if(QUORVEX_BUILD_TESTS)
  file(GLOB KLINE_CHART_TESTS CONFIGURE_DEPENDS tests/kline_chart/*.cpp tests/kline_chart/*.h)
  quorvex_test(tests_kline_chart SOURCES ${KLINE_CHART_TESTS} LIBS quorvex_kline_chart)
  # The reference values of the indicators, written by fixtures/gen_indicators.py.
  target_compile_definitions(tests_kline_chart PRIVATE
    QUORVEX_KLINE_FIXTURES="${CMAKE_SOURCE_DIR}/tests/kline_chart/fixtures")
endif()

if(QUORVEX_BUILD_BENCH)
  find_package(benchmark QUIET)
  if(benchmark_FOUND)
    add_executable(bench_indicators bench/indicators_bench.cpp)
    target_link_libraries(bench_indicators PRIVATE quorvex_kline_chart benchmark::benchmark)
  endif()
endif()

# The K-line chart in both themes and languages, rendered to pictures for a visual check:
# `ninja kline_chart_gallery && build/bin/kline_chart_gallery <folder>`.
add_executable(kline_chart_gallery EXCLUDE_FROM_ALL
  tests/kline_chart/gallery/kline_chart_gallery.cpp)
target_link_libraries(kline_chart_gallery PRIVATE quorvex_kline_chart)

if(QUORVEX_BUILD_BENCH AND benchmark_FOUND)
  add_executable(bench_kline_chart bench/kline_chart_bench.cpp)
  target_link_libraries(bench_kline_chart PRIVATE quorvex_kline_chart benchmark::benchmark)
endif()

# The minute chart for A-share, Hong Kong and US night-session days in both themes and
# languages: `ninja minute_chart_gallery && build/bin/minute_chart_gallery <folder>`.
add_executable(minute_chart_gallery EXCLUDE_FROM_ALL
  tests/kline_chart/gallery/minute_chart_gallery.cpp
  tests/kline_chart/minute_test_points.cpp)
target_include_directories(minute_chart_gallery PRIVATE ${CMAKE_SOURCE_DIR}/tests/kline_chart)
target_link_libraries(minute_chart_gallery PRIVATE quorvex_kline_chart)

if(QUORVEX_BUILD_BENCH AND benchmark_FOUND)
  add_executable(bench_minute_chart bench/minute_chart_bench.cpp)
  target_link_libraries(bench_minute_chart PRIVATE quorvex_kline_chart benchmark::benchmark)
endif()

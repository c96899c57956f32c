# The stock page's tick list benchmark: one new trade at the front of long lists, offscreen.
if(QUORVEX_BUILD_BENCH)
  find_package(benchmark QUIET)
  if(benchmark_FOUND)
    add_executable(bench_stock_ticks bench/stock_ticks_bench.cpp)
    target_link_libraries(bench_stock_ticks PRIVATE quorvex_app benchmark::benchmark)
  endif()
endif()

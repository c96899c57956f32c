# The market quote table benchmark: the page offscreen, from pushed quotes to painted cells.
if(QUORVEX_BUILD_BENCH)
  find_package(benchmark QUIET)
  if(benchmark_FOUND)
    add_executable(bench_market_table bench/market_table_bench.cpp)
    target_link_libraries(bench_market_table PRIVATE quorvex_app benchmark::benchmark)
  endif()
endif()

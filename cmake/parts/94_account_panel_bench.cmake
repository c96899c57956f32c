# The mine tab's account panel benchmark: one index quote handled with the panel on screen.
if(QUORVEX_BUILD_BENCH)
  find_package(benchmark QUIET)
  if(benchmark_FOUND)
    add_executable(bench_account_panel bench/account_panel_bench.cpp)
    target_link_libraries(bench_account_panel PRIVATE quorvex_app benchmark::benchmark)
  endif()
endif()

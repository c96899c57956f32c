# libFuzzer targets of the readers of HTTP replies, local records and the services
# configuration, and of the inflater of compressed reply bodies (clang; the socket decoders'
# targets are with the sockets):
#   cmake -S . -B build-fuzz -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DQUORVEX_BUILD_FUZZ=ON \
#         -DQUORVEX_BUILD_TESTS=OFF -DQUORVEX_BUILD_BENCH=OFF
#   ninja -C build-fuzz fuzz_http_replies fuzz_record_codec fuzz_services_config \
#         fuzz_reply_inflater
if(QUORVEX_BUILD_FUZZ)
  function(quorvex_fuzz_reader target)
    add_executable(${target} fuzz/${target}.cpp)
    target_link_libraries(${target} PRIVATE ${ARGN})
    target_compile_options(${target} PRIVATE -fsanitize=fuzzer,address,undefined)
    target_link_options(${target} PRIVATE -fsanitize=fuzzer,address,undefined)
  endfunction()
  quorvex_fuzz_reader(fuzz_http_replies quorvex_services quorvex_kline_chart)
  quorvex_fuzz_reader(fuzz_record_codec quorvex_services)
  quorvex_fuzz_reader(fuzz_services_config quorvex_services)
  quorvex_fuzz_reader(fuzz_reply_inflater quorvex_http)
endif()

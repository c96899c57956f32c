# The Protocol Buffers messages of both sockets (generated at build time), the trading and the
# quote socket, their tests, the quote-pipeline and quote-flood benchmarks and, on request,
# the fuzz targets.

set(QUORVEX_PROTO_DIR ${CMAKE_SOURCE_DIR}/src/services/protobuf)
set(QUORVEX_PROTO_OUT ${CMAKE_BINARY_DIR}/src/services/protobuf)
file(MAKE_DIRECTORY ${QUORVEX_PROTO_OUT})
set(QUORVEX_PROTO_SOURCES "")
foreach(name hq_msg oms_trade_api)
  add_custom_command(
    OUTPUT ${QUORVEX_PROTO_OUT}/${name}.pb.cc ${QUORVEX_PROTO_OUT}/${name}.pb.h
    COMMAND protobuf::protoc --cpp_out=${QUORVEX_PROTO_OUT} -I ${QUORVEX_PROTO_DIR}
            ${QUORVEX_PROTO_DIR}/${name}.proto
    DEPENDS ${QUORVEX_PROTO_DIR}/${name}.proto protobuf::protoc
    COMMENT "protoc ${name}.proto"
    VERBATIM)
  list(APPEND QUORVEX_PROTO_SOURCES ${QUORVEX_PROTO_OUT}/${name}.pb.cc ${QUORVEX_PROTO_OUT}/${name}.pb.h)
endforeach()
add_library(quorvex_proto STATIC ${QUORVEX_PROTO_SOURCES})
# Each generated file keeps file-level tables of the same names: never one unity source.
set_target_properties(quorvex_proto PROPERTIES AUTOMOC OFF AUTOUIC OFF AUTORCC OFF UNITY_BUILD OFF)
target_include_directories(quorvex_proto PUBLIC ${CMAKE_BINARY_DIR}/src ${CMAKE_SOURCE_DIR}/src)
target_link_libraries(quorvex_proto PUBLIC protobuf::libprotobuf)
# Generated code is not ours to warn about.
target_compile_options(quorvex_proto PRIVATE -w)
set_property(GLOBAL APPEND PROPERTY QUORVEX_LIBRARIES quorvex_proto)

file(GLOB SOCKET_SOURCES CONFIGURE_DEPENDS src/utils/socket/*.cpp src/utils/socket/*.h)
quorvex_library(quorvex_socket SOURCES ${SOCKET_SOURCES}
  LIBS quorvex_kit quorvex_proto Qt6::Network ZLIB::ZLIB)

if(QUORVEX_BUILD_TESTS)
  # Linked into every test executable of the screens (see quorvex_test).
  add_library(quorvex_test_sockets_end OBJECT tests/sockets_end_listener.cpp)
  target_include_directories(quorvex_test_sockets_end PRIVATE ${CMAKE_SOURCE_DIR}/tests
    ${CMAKE_SOURCE_DIR}/src)
  target_link_libraries(quorvex_test_sockets_end PRIVATE quorvex_socket GTest::gtest Qt6::Core)

  file(GLOB SOCKET_TESTS CONFIGURE_DEPENDS tests/utils/socket/*.cpp tests/utils/socket/*.h)
  quorvex_test(tests_socket SOURCES ${SOCKET_TESTS} LIBS quorvex_socket quorvex_peer_sockets)
endif()

if(QUORVEX_BUILD_BENCH)
  find_package(benchmark QUIET)
  if(benchmark_FOUND)
    add_executable(bench_quote_pipeline bench/quote_pipeline_bench.cpp)
    target_link_libraries(bench_quote_pipeline PRIVATE quorvex_socket benchmark::benchmark)
    add_executable(bench_quote_flood bench/quote_flood_bench.cpp)
    target_link_libraries(bench_quote_flood PRIVATE quorvex_socket benchmark::benchmark)
  endif()
endif()

# Fuzzing (clang):
#   cmake -S . -B build-fuzz -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DQUORVEX_BUILD_FUZZ=ON \
#         -DQUORVEX_BUILD_TESTS=OFF -DQUORVEX_BUILD_BENCH=OFF
#   ninja -C build-fuzz fuzz_trade_frames fuzz_quote_frames fuzz_socket_read
# (the README's "Fuzzing" section has the runs and says what the sanitizer options cost and buy)
if(QUORVEX_BUILD_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    message(FATAL_ERROR "QUORVEX_BUILD_FUZZ needs clang (-DCMAKE_CXX_COMPILER=clang++)")
  endif()
  # Every target is instrumented (top-level CMakeLists.txt); the targets add the fuzzer main.
  foreach(target fuzz_trade_frames fuzz_quote_frames fuzz_socket_read)
    add_executable(${target} fuzz/${target}.cpp fuzz/fuzz_input.h)
    target_link_libraries(${target} PRIVATE quorvex_socket)
    target_compile_options(${target} PRIVATE -fsanitize=fuzzer,address,undefined)
    target_link_options(${target} PRIVATE -fsanitize=fuzzer,address,undefined)
  endforeach()
endif()

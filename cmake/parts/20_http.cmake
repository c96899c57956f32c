# The HTTP client with its request log, the reply envelope, the loading indicator, the server
# addresses and configuration deciphering, the deployment settings and the record codec.
file(GLOB HTTP_SOURCES CONFIGURE_DEPENDS
  src/utils/http/*.cpp src/utils/http/*.h
  src/common/config/*.cpp src/common/config/*.h
  src/services/bean/record_codec.cpp src/services/bean/record_codec.h)
quorvex_library(quorvex_http SOURCES ${HTTP_SOURCES}
  LIBS quorvex_kit Qt6::Core Qt6::Network OpenSSL::Crypto ZLIB::ZLIB)

# Deployment values baked into a build (empty unless given); only the settings reader sees them.
set_source_files_properties(src/common/config/deployment_settings.cpp PROPERTIES
  COMPILE_DEFINITIONS "QUORVEX_CONFIG_PRODUCTION=\"${QUORVEX_CONFIG_PRODUCTION}\";QUORVEX_CONFIG_TEST=\"${QUORVEX_CONFIG_TEST}\";QUORVEX_CONFIG_DEVELOPMENT=\"${QUORVEX_CONFIG_DEVELOPMENT}\";QUORVEX_AES_KEY=\"${QUORVEX_AES_KEY}\";QUORVEX_AES_IV=\"${QUORVEX_AES_IV}\";QUORVEX_ANNUAL_UPDATE_URL=\"${QUORVEX_ANNUAL_UPDATE_URL}\""
  SKIP_PRECOMPILE_HEADERS ON)

if(QUORVEX_BUILD_TESTS)
  # Linked into every test executable defined from here on (see quorvex_test).
  add_library(quorvex_test_requests_end OBJECT tests/requests_end_listener.cpp)
  target_include_directories(quorvex_test_requests_end PRIVATE ${CMAKE_SOURCE_DIR}/tests
    ${CMAKE_SOURCE_DIR}/src)
  target_link_libraries(quorvex_test_requests_end PRIVATE quorvex_http GTest::gtest Qt6::Core)

  file(GLOB HTTP_TESTS CONFIGURE_DEPENDS
    tests/utils/http/*.cpp tests/utils/http/*.h
    tests/common/config/*.cpp tests/common/config/*.h
    tests/services/bean/record_codec_test.cpp
    tests/peer/*.cpp tests/peer/*.h)
  quorvex_test(tests_http SOURCES ${HTTP_TESTS} LIBS quorvex_http)
endif()

if(QUORVEX_BUILD_BENCH)
  find_package(benchmark QUIET)
  if(benchmark_FOUND)
    add_executable(bench_record_codec bench/record_codec_bench.cpp)
    target_link_libraries(bench_record_codec PRIVATE quorvex_http benchmark::benchmark)
  endif()
endif()

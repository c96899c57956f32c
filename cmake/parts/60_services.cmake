# The endpoint catalogue: request and reply records (src/services/bean) and the endpoint
# classes (src/services/api). The record codec itself is compiled with the HTTP client.
file(GLOB_RECURSE SERVICES_SOURCES CONFIGURE_DEPENDS
  src/services/bean/*.cpp src/services/bean/*.h
  src/services/api/*.cpp src/services/api/*.h)
list(FILTER SERVICES_SOURCES EXCLUDE REGEX "src/services/bean/record_codec\\.(cpp|h)$")
quorvex_library(quorvex_services SOURCES ${SERVICES_SOURCES}
  LIBS quorvex_http quorvex_storage quorvex_kit Qt6::Core Qt6::Network)

if(QUORVEX_BUILD_TESTS)
  file(GLOB_RECURSE SERVICES_TESTS CONFIGURE_DEPENDS tests/services/*.cpp tests/services/*.h)
  list(FILTER SERVICES_TESTS EXCLUDE REGEX "tests/services/bean/record_codec_test\\.cpp$")
  if(SERVICES_TESTS)
    quorvex_test(tests_services SOURCES ${SERVICES_TESTS} LIBS quorvex_services Qt6::Sql)
  endif()
  # The endpoint tests run against the in-process test peer, whose library is defined later.
  function(quorvex_services_link_peer)
    if(TARGET quorvex_peer_core AND TARGET tests_services)
      target_link_libraries(tests_services PRIVATE quorvex_peer_core)
    endif()
  endfunction()
  cmake_language(DEFER CALL quorvex_services_link_peer)
endif()

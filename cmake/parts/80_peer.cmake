# The test peer: configuration server, HTTP services with recorded requests, fault injection
# and route state (quorvex_peer_core), and the quorvex-peer program that serves them.
file(GLOB PEER_CORE_SOURCES CONFIGURE_DEPENDS peer/*.cpp peer/*.h)
# main.cpp is the program; the socket servers are their own library (quorvex_peer_sockets).
list(FILTER PEER_CORE_SOURCES EXCLUDE REGEX
  ".*/peer/(main\\.cpp|scripted_tcp_server\\.(h|cpp)|trade_server\\.(h|cpp)|quote_server\\.(h|cpp))$")
# Not a terminal library: kept out of the list the application links.
add_library(quorvex_peer_core STATIC ${PEER_CORE_SOURCES})
target_include_directories(quorvex_peer_core PUBLIC ${CMAKE_SOURCE_DIR}/peer ${CMAKE_SOURCE_DIR}/src)
target_link_libraries(quorvex_peer_core PUBLIC quorvex_http Qt6::Core Qt6::Network OpenSSL::Crypto)
if(TARGET quorvex_peer_sockets)
  target_link_libraries(quorvex_peer_core PUBLIC quorvex_peer_sockets)
endif()

add_executable(quorvex-peer peer/main.cpp)
target_link_libraries(quorvex-peer PRIVATE quorvex_peer_core)
set_target_properties(quorvex-peer PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bin)

if(TARGET tests_http)
  target_link_libraries(tests_http PRIVATE quorvex_peer_core)
  add_dependencies(tests_http quorvex-peer)
endif()

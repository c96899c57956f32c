# The test peer's trading and quote socket servers, linked into quorvex-peer and used
# in-process by the socket tests.
add_library(quorvex_peer_sockets STATIC
  peer/scripted_tcp_server.h peer/scripted_tcp_server.cpp
  peer/trade_server.h peer/trade_server.cpp
  peer/quote_server.h peer/quote_server.cpp)
target_include_directories(quorvex_peer_sockets PUBLIC ${CMAKE_SOURCE_DIR}/peer)
target_link_libraries(quorvex_peer_sockets PUBLIC quorvex_proto Qt6::Core Qt6::Network ZLIB::ZLIB)

# The trade screen's tests (order rules and forms, the page, its tabs), run against the
# in-process test peer: one test executable.
if(QUORVEX_BUILD_TESTS)
  file(GLOB_RECURSE ORDER_ENTRY_TESTS CONFIGURE_DEPENDS tests/pages/trade/*.cpp tests/pages/trade/*.h)
  quorvex_test(tests_order_entry SOURCES ${ORDER_ENTRY_TESTS} LIBS quorvex_app quorvex_peer_core)
endif()
# Today's orders are tested against the in-process test peer.
if(TARGET tests_order_entry AND TARGET quorvex_peer_core)
  target_link_libraries(tests_order_entry PRIVATE quorvex_peer_core)
endif()

# Order entry's rules, confirmations, building blocks and pickers: one test executable.
if(QUORVEX_BUILD_TESTS)
  file(GLOB_RECURSE ORDER_ENTRY_TESTS CONFIGURE_DEPENDS tests/pages/trade/*.cpp tests/pages/trade/*.h)
  quorvex_test(tests_order_entry SOURCES ${ORDER_ENTRY_TESTS} LIBS quorvex_app)
  # The trade page's tests run against the in-process test peer.
  target_link_libraries(tests_order_entry PRIVATE quorvex_peer_core)
endif()

# The trade screen's tests (order rules and forms, the page, its tabs), run against the
# in-process test peer: one test executable.
if(QUORVEX_BUILD_TESTS)
  file(GLOB_RECURSE ORDER_ENTRY_TESTS CONFIGURE_DEPENDS tests/pages/trade/*.cpp tests/pages/trade/*.h)
  quorvex_test(tests_order_entry SOURCES ${ORDER_ENTRY_TESTS} LIBS quorvex_app quorvex_peer_core)
endif()

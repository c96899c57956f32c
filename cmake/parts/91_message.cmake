# The message centre's tests: logic against the test peer, the preview text, the notice view's
# isolation and the widgets, offscreen, and the road from the title bar's message button.
if(QUORVEX_BUILD_TESTS)
  file(GLOB MESSAGE_TESTS CONFIGURE_DEPENDS tests/pages/message/*.cpp tests/pages/message/*.h)
  quorvex_test(tests_message SOURCES ${MESSAGE_TESTS} LIBS quorvex_app quorvex_peer_core)
  add_dependencies(tests_message quorvex-peer)
endif()

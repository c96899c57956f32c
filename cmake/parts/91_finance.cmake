# The financing screens' tests (application panel, records and their dialogs), run against the
# in-process test peer: one test executable.
if(QUORVEX_BUILD_TESTS)
  file(GLOB_RECURSE FINANCE_TESTS CONFIGURE_DEPENDS
    tests/pages/mine/finance_apply/*.cpp tests/pages/mine/finance_apply/*.h
    tests/pages/mine/mine_finance_record/*.cpp tests/pages/mine/mine_finance_record/*.h
    tests/dialog/finance/*.cpp tests/dialog/finance/*.h)
  quorvex_test(tests_finance SOURCES ${FINANCE_TESTS} LIBS quorvex_app quorvex_peer_core)
endif()

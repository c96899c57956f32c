# The money screens' tests (the mine tab, deposits and withdrawals, capital flow, bank cards,
# financing), run against the in-process test peer: one test executable.
if(QUORVEX_BUILD_TESTS)
  file(GLOB_RECURSE FUNDS_TESTS CONFIGURE_DEPENDS
    tests/pages/mine/*.cpp tests/pages/mine/*.h
    tests/dialog/trade/*.cpp tests/dialog/trade/*.h
    tests/dialog/mine/*.cpp tests/dialog/mine/*.h
    tests/dialog/finance/*.cpp tests/dialog/finance/*.h)
  quorvex_test(tests_funds SOURCES ${FUNDS_TESTS} LIBS quorvex_app quorvex_peer_core)
endif()

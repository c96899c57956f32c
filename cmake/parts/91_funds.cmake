# The money screens' tests (the mine tab, deposits and withdrawals, capital flow, bank cards),
# run against the in-process test peer: one test executable. Financing has its own
# (cmake/parts/91_finance.cmake).
if(QUORVEX_BUILD_TESTS)
  file(GLOB_RECURSE FUNDS_TESTS CONFIGURE_DEPENDS
    tests/pages/mine/*.cpp tests/pages/mine/*.h
    tests/dialog/trade/*.cpp tests/dialog/trade/*.h
    tests/dialog/mine/*.cpp tests/dialog/mine/*.h)
  list(FILTER FUNDS_TESTS EXCLUDE REGEX "/tests/pages/mine/(finance_apply|mine_finance_record)/")
  quorvex_test(tests_funds SOURCES ${FUNDS_TESTS} LIBS quorvex_app quorvex_peer_core)
endif()

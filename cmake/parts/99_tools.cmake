# The project's own tools (scripts/), checked like the code.

if(QUORVEX_BUILD_TESTS)
  add_test(NAME tools.tsan_check
    COMMAND Python3::Interpreter ${CMAKE_SOURCE_DIR}/tests/tools/tsan_check_test.py)
endif()

# One precompiled header for the whole build: every library and test reuses it. A header
# compiled per target costs ~370 MB of disk each with debug information, which filled the
# CI machine's disk.
add_library(quorvex_pch OBJECT ${CMAKE_SOURCE_DIR}/cmake/pch.cpp)
target_link_libraries(quorvex_pch PRIVATE Qt6::Widgets)
target_precompile_headers(quorvex_pch PRIVATE ${QUORVEX_PCH})

# quorvex_library(NAME SOURCES ... LIBS ...): a static library of the terminal with the
# common include root, the precompiled header and the given dependencies.
function(quorvex_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR}/src ${CMAKE_BINARY_DIR}/src)
  target_link_libraries(${name} PUBLIC ${ARG_LIBS})
  # So does every executable of the screens end both process-wide sockets' sessions.
  if(TARGET quorvex_test_sockets_end AND "quorvex_app" IN_LIST ARG_LIBS)
    target_link_libraries(${name} PRIVATE quorvex_test_sockets_end quorvex_socket)
  endif()
  target_precompile_headers(${name} REUSE_FROM quorvex_pch)
  set_property(GLOBAL APPEND PROPERTY QUORVEX_LIBRARIES ${name})
endfunction()

# quorvex_test(NAME SOURCES ... LIBS ...): one GoogleTest executable, run offscreen by ctest.
function(quorvex_test name)
  if(NOT QUORVEX_BUILD_TESTS)
    return()
  endif()
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR}/tests ${CMAKE_SOURCE_DIR}/src)
  target_link_libraries(${name} PRIVATE quorvex_test_main ${ARG_LIBS} GTest::gtest Qt6::Test)
  # Every executable that can send requests ends them after each test.
  if(TARGET quorvex_test_requests_end)
    target_link_libraries(${name} PRIVATE quorvex_test_requests_end quorvex_http)
  endif()
  # So does every executable of the screens end both process-wide sockets' sessions.
  if(TARGET quorvex_test_sockets_end AND "quorvex_app" IN_LIST ARG_LIBS)
    target_link_libraries(${name} PRIVATE quorvex_test_sockets_end quorvex_socket)
  endif()
  target_precompile_headers(${name} REUSE_FROM quorvex_pch)
  gtest_discover_tests(${name}
    PROPERTIES ENVIRONMENT "QUORVEX_PEER=${CMAKE_BINARY_DIR}/bin/quorvex-peer"
    DISCOVERY_TIMEOUT 60)
endfunction()

# Local storage: the log, cache and hand-over files, the pinyin search keys and the local
# database.

# Single-character readings, generated from the Unihan readings of the unicode-data package.
find_package(Python3 REQUIRED COMPONENTS Interpreter)
find_file(QUORVEX_UNIHAN_READINGS NAMES Unihan_Readings.txt.bz2 Unihan_Readings.txt
  PATHS /usr/share/unicode /usr/share/unicode-data NO_DEFAULT_PATH REQUIRED)
set(PINYIN_TABLE_CPP ${CMAKE_BINARY_DIR}/generated/pinyin_table_data.cpp)
add_custom_command(OUTPUT ${PINYIN_TABLE_CPP}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/generated
  COMMAND Python3::Interpreter ${CMAKE_SOURCE_DIR}/src/utils/pinyin/gen_pinyin_table.py
          ${QUORVEX_UNIHAN_READINGS} ${PINYIN_TABLE_CPP}
  DEPENDS ${CMAKE_SOURCE_DIR}/src/utils/pinyin/gen_pinyin_table.py ${QUORVEX_UNIHAN_READINGS}
  COMMENT "Generating the pinyin table from the Unihan readings"
  VERBATIM)
set_source_files_properties(${PINYIN_TABLE_CPP} PROPERTIES SKIP_PRECOMPILE_HEADERS ON)

file(GLOB STORAGE_SOURCES CONFIGURE_DEPENDS
  src/utils/file/*.cpp src/utils/file/*.h
  src/utils/pinyin/*.cpp src/utils/pinyin/*.h)
quorvex_library(quorvex_storage SOURCES ${STORAGE_SOURCES} ${PINYIN_TABLE_CPP}
  LIBS quorvex_kit Qt6::Core PkgConfig::OPENCC)

# The local database reads and writes the account records of the services library (defined
# later; the name is resolved when the build is generated).
file(GLOB DATABASE_SOURCES CONFIGURE_DEPENDS src/utils/database/*.cpp src/utils/database/*.h)
quorvex_library(quorvex_database SOURCES ${DATABASE_SOURCES}
  LIBS quorvex_services quorvex_storage quorvex_kit Qt6::Core Qt6::Sql)

if(QUORVEX_BUILD_TESTS)
  file(GLOB STORAGE_TESTS CONFIGURE_DEPENDS
    tests/utils/file/*.cpp tests/utils/pinyin/*.cpp tests/utils/database/*.cpp)
  quorvex_test(tests_storage SOURCES ${STORAGE_TESTS} LIBS quorvex_storage quorvex_database Qt6::Sql)
endif()

if(QUORVEX_BUILD_BENCH)
  find_package(benchmark REQUIRED)
  add_executable(pinyin_bench bench/pinyin_bench.cpp)
  # The filing benchmark runs the reference store of the splash screen.
  target_link_libraries(pinyin_bench PRIVATE quorvex_app quorvex_storage benchmark::benchmark)
endif()

# The start-up tests of the splash screen (in tests_app) run against the in-process test peer.
if(QUORVEX_BUILD_TESTS)
  function(quorvex_storage_link_splash_tests)
    if(TARGET tests_app AND TARGET quorvex_peer_core)
      target_link_libraries(tests_app PRIVATE quorvex_peer_core)
    endif()
  endfunction()
  cmake_language(DEFER CALL quorvex_storage_link_splash_tests)
endif()

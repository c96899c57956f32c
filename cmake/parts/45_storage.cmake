# Local storage: the log, cache and hand-over files, and the pinyin search keys.
file(GLOB STORAGE_SOURCES CONFIGURE_DEPENDS
  src/utils/file/*.cpp src/utils/file/*.h)
quorvex_library(quorvex_storage SOURCES ${STORAGE_SOURCES} LIBS quorvex_kit Qt6::Core)

if(QUORVEX_BUILD_TESTS)
  file(GLOB STORAGE_TESTS CONFIGURE_DEPENDS tests/utils/file/*.cpp)
  quorvex_test(tests_storage SOURCES ${STORAGE_TESTS} LIBS quorvex_storage)
endif()

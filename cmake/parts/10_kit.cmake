# The kit (controllers, buses, router, overlay, debounce, ordered containers), the event
# buses with their event classes, and the preferences store.
file(GLOB KIT_SOURCES CONFIGURE_DEPENDS
  src/kit/*.cpp src/kit/*.h
  src/utils/eventbus/*.cpp src/utils/eventbus/*.h
  src/utils/shared_prefs/*.cpp src/utils/shared_prefs/*.h)
quorvex_library(quorvex_kit SOURCES ${KIT_SOURCES}
  LIBS Qt6::Core Qt6::Gui Qt6::Widgets Qt6Keychain::Qt6Keychain)

if(QUORVEX_BUILD_TESTS)
  add_library(quorvex_test_main STATIC tests/test_main.cpp tests/test_support.h tests/test_support.cpp
    tests/caption_fit.h tests/caption_fit.cpp)
  target_include_directories(quorvex_test_main PUBLIC ${CMAKE_SOURCE_DIR}/tests ${CMAKE_SOURCE_DIR}/src)
  target_link_libraries(quorvex_test_main PUBLIC quorvex_kit GTest::gtest Qt6::Test Qt6::Widgets)

  file(GLOB KIT_TESTS CONFIGURE_DEPENDS tests/kit/*.cpp tests/utils/eventbus/*.cpp tests/utils/shared_prefs/*.cpp)
  quorvex_test(tests_kit SOURCES ${KIT_TESTS} LIBS quorvex_kit)
endif()

# The screens, the route table, the application object and the terminal's executable.
file(GLOB_RECURSE APP_SOURCES CONFIGURE_DEPENDS
  src/pages/*.cpp src/pages/*.h src/router/*.cpp src/router/*.h src/my_app.cpp src/my_app.h
  src/dialog/trade/*.cpp src/dialog/trade/*.h src/dialog/mine/*.cpp src/dialog/mine/*.h
  src/dialog/finance/*.cpp src/dialog/finance/*.h)
get_property(QUORVEX_LOWER_LIBS GLOBAL PROPERTY QUORVEX_LIBRARIES)
quorvex_library(quorvex_app SOURCES ${APP_SOURCES} LIBS ${QUORVEX_LOWER_LIBS} Qt6::Network)

qt_add_executable(quorvex src/main.cpp)
target_link_libraries(quorvex PRIVATE quorvex_app)
set_target_properties(quorvex PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bin)

if(QUORVEX_BUILD_TESTS)
  file(GLOB_RECURSE APP_TESTS CONFIGURE_DEPENDS tests/pages/*.cpp tests/router/*.cpp tests/app/*.cpp)
  # The message centre has its own executable (cmake/parts/91_message.cmake).
  list(FILTER APP_TESTS EXCLUDE REGEX "/tests/pages/message/")
  # Order entry has its own executable (cmake/parts/91_order_entry.cmake).
  list(FILTER APP_TESTS EXCLUDE REGEX "/tests/pages/trade/")
  # So have the money screens (cmake/parts/91_funds.cmake).
  list(FILTER APP_TESTS EXCLUDE REGEX "/tests/pages/mine/")
  quorvex_test(tests_app SOURCES ${APP_TESTS} LIBS quorvex_app)
endif()

# The picture gallery (dialogs, widgets, reminders, main window in both themes and languages):
# `ninja render_gallery` writes the pictures to <build>/gallery for a look by eye.
if(QUORVEX_BUILD_TESTS)
  file(GLOB GALLERY_SOURCES CONFIGURE_DEPENDS tools/gallery/*.cpp tools/gallery/*.h)
  add_executable(quorvex_gallery ${GALLERY_SOURCES})
  target_include_directories(quorvex_gallery PRIVATE ${CMAKE_SOURCE_DIR}/src)
  target_link_libraries(quorvex_gallery PRIVATE quorvex_app)
  set_target_properties(quorvex_gallery PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bin)
  add_custom_target(render_gallery
    COMMAND quorvex_gallery ${CMAKE_BINARY_DIR}/gallery
    DEPENDS quorvex_gallery
    COMMENT "Rendering the picture gallery to ${CMAKE_BINARY_DIR}/gallery")
endif()

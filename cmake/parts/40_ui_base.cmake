# The base of every screen: theme palette and pictures, translation tables, formatting and
# account helpers; and the confirmation and update dialogs built on the shared widgets.
file(GLOB_RECURSE UI_BASE_SOURCES CONFIGURE_DEPENDS
  src/common/color/*.cpp src/common/color/*.h
  src/common/image/*.cpp src/common/image/*.h
  src/common/tool/*.cpp src/common/tool/*.h
  src/utils/common/*.cpp src/utils/common/*.h
  src/utils/translation/*.cpp src/utils/translation/*.h)
# The export pages need the server addresses (quorvex_http); the account state and the
# instrument store come through lookups that the application installs.
quorvex_library(quorvex_ui_base SOURCES ${UI_BASE_SOURCES}
  LIBS quorvex_kit quorvex_http Qt6::Core Qt6::Gui Qt6::Widgets Qt6::Svg)

# Both translation tables, compiled and embedded under ":/i18n/".
qt_add_translations(quorvex_ui_base
  TS_FILES translations/quorvex_zh_CN.ts translations/quorvex_en_US.ts
  RESOURCE_PREFIX "/i18n")

# The terminal's pictures, embedded under ":/assets/images/".
file(GLOB UI_BASE_IMAGES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/assets/images/*.png)
if(UI_BASE_IMAGES)
  set(UI_BASE_IMAGE_FILES "")
  foreach(image IN LISTS UI_BASE_IMAGES)
    file(RELATIVE_PATH relative ${CMAKE_SOURCE_DIR} ${image})
    list(APPEND UI_BASE_IMAGE_FILES ${relative})
  endforeach()
  qt_add_resources(quorvex_ui_base "quorvex_images" PREFIX "/" BASE ${CMAKE_SOURCE_DIR}
    FILES ${UI_BASE_IMAGE_FILES})
endif()

# Dialogs: the confirmation dialog and the update dialog with its hand-over to the updater.
file(GLOB_RECURSE DIALOGS_SOURCES CONFIGURE_DEPENDS
  src/dialog/common/*.cpp src/dialog/common/*.h
  src/dialog/update/*.cpp src/dialog/update/*.h)
if(DIALOGS_SOURCES)
  quorvex_library(quorvex_dialogs SOURCES ${DIALOGS_SOURCES}
    LIBS quorvex_ui_base quorvex_widgets quorvex_storage quorvex_kit Qt6::Widgets)
endif()

if(QUORVEX_BUILD_TESTS)
  file(GLOB UI_BASE_TESTS CONFIGURE_DEPENDS
    tests/common/*.cpp tests/common/color/*.cpp tests/common/image/*.cpp tests/common/tool/*.cpp
    tests/utils/common/*.cpp tests/utils/translation/*.cpp
    tests/dialog/*.cpp tests/dialog/common/*.cpp tests/dialog/update/*.cpp)
  set(UI_BASE_TEST_LIBS quorvex_ui_base)
  if(DIALOGS_SOURCES)
    list(APPEND UI_BASE_TEST_LIBS quorvex_dialogs)
  endif()
  quorvex_test(tests_ui_base SOURCES ${UI_BASE_TESTS} LIBS ${UI_BASE_TEST_LIBS})
endif()

# Renders assets/images/svg/*.svg to the committed PNGs: `ninja render_images` after editing.
add_executable(quorvex_render_images EXCLUDE_FROM_ALL assets/images/tools/render_images.cpp)
target_link_libraries(quorvex_render_images PRIVATE Qt6::Gui Qt6::Svg)
add_custom_target(render_images
  COMMAND quorvex_render_images ${CMAKE_SOURCE_DIR}/assets/images/svg ${CMAKE_SOURCE_DIR}/assets/images
  DEPENDS quorvex_render_images
  COMMENT "Rendering the SVG pictures to assets/images")

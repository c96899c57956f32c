# The base of every screen: theme palette and pictures, translation tables, formatting and
# account helpers, the confirmation dialog and the update dialog.
file(GLOB_RECURSE UI_BASE_SOURCES CONFIGURE_DEPENDS
  src/common/color/*.cpp src/common/color/*.h
  src/common/image/*.cpp src/common/image/*.h
  src/common/tool/*.cpp src/common/tool/*.h
  src/utils/common/*.cpp src/utils/common/*.h
  src/utils/translation/*.cpp src/utils/translation/*.h
  src/dialog/common/*.cpp src/dialog/common/*.h
  src/dialog/update/*.cpp src/dialog/update/*.h)
quorvex_library(quorvex_ui_base SOURCES ${UI_BASE_SOURCES}
  LIBS quorvex_kit Qt6::Core Qt6::Gui Qt6::Widgets Qt6::Svg)

# Both translation tables, compiled and embedded under ":/i18n/".
qt_add_translations(quorvex_ui_base
  TS_FILES translations/quorvex_zh_CN.ts translations/quorvex_en_US.ts
  RESOURCE_PREFIX "/i18n")

if(QUORVEX_BUILD_TESTS)
  file(GLOB_RECURSE UI_BASE_TESTS CONFIGURE_DEPENDS
    tests/common/*.cpp tests/utils/common/*.cpp tests/utils/translation/*.cpp tests/dialog/common/*.cpp
    tests/dialog/update/*.cpp)
  quorvex_test(tests_ui_base SOURCES ${UI_BASE_TESTS} LIBS quorvex_ui_base)
endif()

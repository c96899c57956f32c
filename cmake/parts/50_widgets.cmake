# Shared widgets: pop-up host, segmented buttons, form rows, dialog frames, small buttons
# and the captcha picture.
file(GLOB WIDGETS_SOURCES CONFIGURE_DEPENDS src/widgets/*.cpp src/widgets/*.h)
set(WIDGETS_LIBS quorvex_kit Qt6::Widgets Qt6::Svg)
if(TARGET quorvex_ui_base)
  list(PREPEND WIDGETS_LIBS quorvex_ui_base)
endif()
quorvex_library(quorvex_widgets SOURCES ${WIDGETS_SOURCES} LIBS ${WIDGETS_LIBS})
# The bank-logo loader fetches pictures itself.
target_link_libraries(quorvex_widgets PRIVATE Qt6::Network)

if(QUORVEX_BUILD_TESTS)
  file(GLOB WIDGETS_TESTS CONFIGURE_DEPENDS tests/widgets/*.cpp tests/widgets/*.h)
  quorvex_test(tests_widgets SOURCES ${WIDGETS_TESTS} LIBS quorvex_widgets)
endif()

# The shared behaviour suite on the web backend (tests/platform, tests/form),
# the same sources the other backends run, through the web probe; and what
# only the page shows (WebControlsTest.cpp).
add_library(tessaro_web_test_support STATIC
  ../platform/TestMain.cpp ../platform/NativeProbe.h
  NativeProbe.cpp WebProbe.h ../form/ProgramResources.cpp ../GuiTestSupport.h ../form/StorageFormProbe.h)
target_include_directories(tessaro_web_test_support PUBLIC
  ${CMAKE_CURRENT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR}/.. ${CMAKE_CURRENT_SOURCE_DIR}/../platform
  ${CMAKE_CURRENT_SOURCE_DIR}/../form)
target_link_libraries(tessaro_web_test_support PUBLIC tessaro_platform_web tessaro_web_driver tessaro_resources GTest::gtest)

# Controls, forms, memo and timer.
add_executable(tessaro_web_controls_tests
  ../platform/ControlsTest.cpp
  ../platform/FormsTest.cpp
  ../platform/MemoTest.cpp
  ../platform/TimerTest.cpp
)
target_link_libraries(tessaro_web_controls_tests PRIVATE tessaro_web_test_support)
tessaro_web_test(tessaro_web_controls_tests TIMEOUT 300)

# The wizard's window in the page.
add_executable(tessaro_web_form_tests
  ../form/StorageFormTest.cpp
  WebControlsTest.cpp
)
target_link_libraries(tessaro_web_form_tests PRIVATE tessaro_form tessaro_web_test_support)
tessaro_web_test(tessaro_web_form_tests TIMEOUT 300)

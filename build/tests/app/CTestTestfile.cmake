# CMake generated Testfile for 
# Source directory: /work/main/tests/app
# Build directory: /work/main/build/tests/app
# 
# This file includes the relevant testing commands required for 
# testing this directory and lists subdirectories to be tested as well.
add_test([=[tst_questionwindow]=] "/work/main/build/tests/app/tst_questionwindow")
set_tests_properties([=[tst_questionwindow]=] PROPERTIES  ENVIRONMENT "QT_QPA_PLATFORM=offscreen" LABELS "" TIMEOUT "300" _BACKTRACE_TRIPLES "/work/main/tests/CMakeLists.txt;6;add_test;/work/main/tests/app/CMakeLists.txt;1;kvirdla_add_test;/work/main/tests/app/CMakeLists.txt;0;")
add_test([=[tst_optionswindow]=] "/work/main/build/tests/app/tst_optionswindow")
set_tests_properties([=[tst_optionswindow]=] PROPERTIES  ENVIRONMENT "QT_QPA_PLATFORM=offscreen" LABELS "" TIMEOUT "300" _BACKTRACE_TRIPLES "/work/main/tests/CMakeLists.txt;6;add_test;/work/main/tests/app/CMakeLists.txt;2;kvirdla_add_test;/work/main/tests/app/CMakeLists.txt;0;")

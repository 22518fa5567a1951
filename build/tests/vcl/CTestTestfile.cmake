# CMake generated Testfile for 
# Source directory: /work/main/tests/vcl
# Build directory: /work/main/build/tests/vcl
# 
# This file includes the relevant testing commands required for 
# testing this directory and lists subdirectories to be tested as well.
add_test([=[tst_formreader]=] "/work/main/build/tests/vcl/tst_formreader")
set_tests_properties([=[tst_formreader]=] PROPERTIES  ENVIRONMENT "QT_QPA_PLATFORM=offscreen" LABELS "" TIMEOUT "300" _BACKTRACE_TRIPLES "/work/main/tests/CMakeLists.txt;6;add_test;/work/main/tests/vcl/CMakeLists.txt;1;kvirdla_add_test;/work/main/tests/vcl/CMakeLists.txt;0;")
add_test([=[tst_focus]=] "/work/main/build/tests/vcl/tst_focus")
set_tests_properties([=[tst_focus]=] PROPERTIES  ENVIRONMENT "QT_QPA_PLATFORM=offscreen" LABELS "" TIMEOUT "300" _BACKTRACE_TRIPLES "/work/main/tests/CMakeLists.txt;6;add_test;/work/main/tests/vcl/CMakeLists.txt;3;kvirdla_add_test;/work/main/tests/vcl/CMakeLists.txt;0;")

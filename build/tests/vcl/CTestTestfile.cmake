# CMake generated Testfile for 
# Source directory: /work/main/tests/vcl
# Build directory: /work/main/build/tests/vcl
# 
# This file includes the relevant testing commands required for 
# testing this directory and lists subdirectories to be tested as well.

vcl/CMakeFiles/vcl.dir/vcl_autogen/mocs_compilation.cpp.o: \
 /work/main/build/vcl/vcl_autogen/mocs_compilation.cpp \
 /usr/include/stdc-predef.h

src/CMakeFiles/kvirdla.dir/kvirdla_autogen/mocs_compilation.cpp.o: \
 /work/main/build/src/kvirdla_autogen/mocs_compilation.cpp \
 /usr/include/stdc-predef.h

src/CMakeFiles/kvirdla_forms_resources_1.dir/kvirdla_forms_resources_1_autogen/mocs_compilation.cpp.o: \
 /work/main/build/src/kvirdla_forms_resources_1_autogen/mocs_compilation.cpp \
 /usr/include/stdc-predef.h

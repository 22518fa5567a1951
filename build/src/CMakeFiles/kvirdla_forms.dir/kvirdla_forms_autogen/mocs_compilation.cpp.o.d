src/CMakeFiles/kvirdla_forms.dir/kvirdla_forms_autogen/mocs_compilation.cpp.o: \
 /work/main/build/src/kvirdla_forms_autogen/mocs_compilation.cpp \
 /usr/include/stdc-predef.h

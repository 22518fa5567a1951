src/CMakeFiles/kvirdla_forms_resources_1.dir/.rcc/qrc_forms.cpp.o: \
 /work/main/build/src/.rcc/qrc_forms.cpp /usr/include/stdc-predef.h

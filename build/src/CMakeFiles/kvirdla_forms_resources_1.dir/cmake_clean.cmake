file(REMOVE_RECURSE
  ".rcc/qrc_forms.cpp"
  "CMakeFiles/kvirdla_forms_resources_1_autogen.dir/AutogenUsed.txt"
  "CMakeFiles/kvirdla_forms_resources_1_autogen.dir/ParseCache.txt"
  "kvirdla_forms_resources_1_autogen"
  "CMakeFiles/kvirdla_forms_resources_1.dir/.rcc/qrc_forms.cpp.o"
  "CMakeFiles/kvirdla_forms_resources_1.dir/.rcc/qrc_forms.cpp.o.d"
  "CMakeFiles/kvirdla_forms_resources_1.dir/kvirdla_forms_resources_1_autogen/mocs_compilation.cpp.o"
  "CMakeFiles/kvirdla_forms_resources_1.dir/kvirdla_forms_resources_1_autogen/mocs_compilation.cpp.o.d"
)

# Per-language clean rules from dependency scanning.
foreach(lang CXX)
  include(CMakeFiles/kvirdla_forms_resources_1.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()

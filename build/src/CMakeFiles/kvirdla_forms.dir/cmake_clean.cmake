file(REMOVE_RECURSE
  "CMakeFiles/kvirdla_forms_autogen.dir/AutogenUsed.txt"
  "CMakeFiles/kvirdla_forms_autogen.dir/ParseCache.txt"
  "kvirdla_forms_autogen"
  "CMakeFiles/kvirdla_forms.dir/Unit1.cpp.o"
  "CMakeFiles/kvirdla_forms.dir/Unit1.cpp.o.d"
  "CMakeFiles/kvirdla_forms.dir/Unit2.cpp.o"
  "CMakeFiles/kvirdla_forms.dir/Unit2.cpp.o.d"
  "CMakeFiles/kvirdla_forms.dir/kvirdla_forms_autogen/mocs_compilation.cpp.o"
  "CMakeFiles/kvirdla_forms.dir/kvirdla_forms_autogen/mocs_compilation.cpp.o.d"
  "libkvirdla_forms.a"
  "libkvirdla_forms.pdb"
)

# Per-language clean rules from dependency scanning.
foreach(lang CXX)
  include(CMakeFiles/kvirdla_forms.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()

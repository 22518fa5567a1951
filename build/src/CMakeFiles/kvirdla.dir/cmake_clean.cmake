file(REMOVE_RECURSE
  "CMakeFiles/kvirdla_autogen.dir/AutogenUsed.txt"
  "CMakeFiles/kvirdla_autogen.dir/ParseCache.txt"
  "kvirdla_autogen"
  "CMakeFiles/kvirdla.dir/kvirdla_autogen/mocs_compilation.cpp.o"
  "CMakeFiles/kvirdla.dir/kvirdla_autogen/mocs_compilation.cpp.o.d"
  "CMakeFiles/kvirdla.dir/main.cpp.o"
  "CMakeFiles/kvirdla.dir/main.cpp.o.d"
  "kvirdla"
  "kvirdla.pdb"
)

# Per-language clean rules from dependency scanning.
foreach(lang CXX)
  include(CMakeFiles/kvirdla.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()

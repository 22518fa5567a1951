file(REMOVE_RECURSE
  "CMakeFiles/kvirdla_autogen"
  "kvirdla_autogen/mocs_compilation.cpp"
)

# Per-language clean rules from dependency scanning.
foreach(lang )
  include(CMakeFiles/kvirdla_autogen.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()

file(REMOVE_RECURSE
  "CMakeFiles/kvirdla_forms_autogen"
  "kvirdla_forms_autogen/mocs_compilation.cpp"
)

# Per-language clean rules from dependency scanning.
foreach(lang )
  include(CMakeFiles/kvirdla_forms_autogen.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()

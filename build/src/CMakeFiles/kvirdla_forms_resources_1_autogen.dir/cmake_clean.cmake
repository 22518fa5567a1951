file(REMOVE_RECURSE
  "CMakeFiles/kvirdla_forms_resources_1_autogen"
  "kvirdla_forms_resources_1_autogen/mocs_compilation.cpp"
)

# Per-language clean rules from dependency scanning.
foreach(lang )
  include(CMakeFiles/kvirdla_forms_resources_1_autogen.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()

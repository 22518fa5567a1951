file(REMOVE_RECURSE
  "CMakeFiles/vcl_autogen"
  "vcl_autogen/mocs_compilation.cpp"
)

# Per-language clean rules from dependency scanning.
foreach(lang )
  include(CMakeFiles/vcl_autogen.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()

file(REMOVE_RECURSE
  "CMakeFiles/vcl_autogen.dir/AutogenUsed.txt"
  "CMakeFiles/vcl_autogen.dir/ParseCache.txt"
  "vcl_autogen"
  "CMakeFiles/vcl.dir/buttons.cpp.o"
  "CMakeFiles/vcl.dir/buttons.cpp.o.d"
  "CMakeFiles/vcl.dir/classes.cpp.o"
  "CMakeFiles/vcl.dir/classes.cpp.o.d"
  "CMakeFiles/vcl.dir/controls.cpp.o"
  "CMakeFiles/vcl.dir/controls.cpp.o.d"
  "CMakeFiles/vcl.dir/extctrls.cpp.o"
  "CMakeFiles/vcl.dir/extctrls.cpp.o.d"
  "CMakeFiles/vcl.dir/formreader.cpp.o"
  "CMakeFiles/vcl.dir/formreader.cpp.o.d"
  "CMakeFiles/vcl.dir/forms.cpp.o"
  "CMakeFiles/vcl.dir/forms.cpp.o.d"
  "CMakeFiles/vcl.dir/graphics.cpp.o"
  "CMakeFiles/vcl.dir/graphics.cpp.o.d"
  "CMakeFiles/vcl.dir/spin.cpp.o"
  "CMakeFiles/vcl.dir/spin.cpp.o.d"
  "CMakeFiles/vcl.dir/stdctrls.cpp.o"
  "CMakeFiles/vcl.dir/stdctrls.cpp.o.d"
  "CMakeFiles/vcl.dir/sysutils.cpp.o"
  "CMakeFiles/vcl.dir/sysutils.cpp.o.d"
  "CMakeFiles/vcl.dir/vcl_autogen/mocs_compilation.cpp.o"
  "CMakeFiles/vcl.dir/vcl_autogen/mocs_compilation.cpp.o.d"
  "libvcl.a"
  "libvcl.pdb"
)

# Per-language clean rules from dependency scanning.
foreach(lang CXX)
  include(CMakeFiles/vcl.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()


# Consider dependencies only in project.
set(CMAKE_DEPENDS_IN_PROJECT_ONLY OFF)

# The set of languages for which implicit dependencies are needed:
set(CMAKE_DEPENDS_LANGUAGES
  )

# The set of dependency files which are needed:
set(CMAKE_DEPENDS_DEPENDENCY_FILES
  "/work/main/vcl/buttons.cpp" "vcl/CMakeFiles/vcl.dir/buttons.cpp.o" "gcc" "vcl/CMakeFiles/vcl.dir/buttons.cpp.o.d"
  "/work/main/vcl/classes.cpp" "vcl/CMakeFiles/vcl.dir/classes.cpp.o" "gcc" "vcl/CMakeFiles/vcl.dir/classes.cpp.o.d"
  "/work/main/vcl/controls.cpp" "vcl/CMakeFiles/vcl.dir/controls.cpp.o" "gcc" "vcl/CMakeFiles/vcl.dir/controls.cpp.o.d"
  "/work/main/vcl/extctrls.cpp" "vcl/CMakeFiles/vcl.dir/extctrls.cpp.o" "gcc" "vcl/CMakeFiles/vcl.dir/extctrls.cpp.o.d"
  "/work/main/vcl/formreader.cpp" "vcl/CMakeFiles/vcl.dir/formreader.cpp.o" "gcc" "vcl/CMakeFiles/vcl.dir/formreader.cpp.o.d"
  "/work/main/vcl/forms.cpp" "vcl/CMakeFiles/vcl.dir/forms.cpp.o" "gcc" "vcl/CMakeFiles/vcl.dir/forms.cpp.o.d"
  "/work/main/vcl/graphics.cpp" "vcl/CMakeFiles/vcl.dir/graphics.cpp.o" "gcc" "vcl/CMakeFiles/vcl.dir/graphics.cpp.o.d"
  "/work/main/vcl/spin.cpp" "vcl/CMakeFiles/vcl.dir/spin.cpp.o" "gcc" "vcl/CMakeFiles/vcl.dir/spin.cpp.o.d"
  "/work/main/vcl/stdctrls.cpp" "vcl/CMakeFiles/vcl.dir/stdctrls.cpp.o" "gcc" "vcl/CMakeFiles/vcl.dir/stdctrls.cpp.o.d"
  "/work/main/vcl/sysutils.cpp" "vcl/CMakeFiles/vcl.dir/sysutils.cpp.o" "gcc" "vcl/CMakeFiles/vcl.dir/sysutils.cpp.o.d"
  "/work/main/build/vcl/vcl_autogen/mocs_compilation.cpp" "vcl/CMakeFiles/vcl.dir/vcl_autogen/mocs_compilation.cpp.o" "gcc" "vcl/CMakeFiles/vcl.dir/vcl_autogen/mocs_compilation.cpp.o.d"
  )

# Targets to which this target links.
set(CMAKE_TARGET_LINKED_INFO_FILES
  )

# Fortran module output directory.
set(CMAKE_Fortran_TARGET_MODULE_DIR "")

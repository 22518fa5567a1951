
# Consider dependencies only in project.
set(CMAKE_DEPENDS_IN_PROJECT_ONLY OFF)

# The set of languages for which implicit dependencies are needed:
set(CMAKE_DEPENDS_LANGUAGES
  )

# The set of dependency files which are needed:
set(CMAKE_DEPENDS_DEPENDENCY_FILES
  "/work/main/src/Unit1.cpp" "src/CMakeFiles/kvirdla_forms.dir/Unit1.cpp.o" "gcc" "src/CMakeFiles/kvirdla_forms.dir/Unit1.cpp.o.d"
  "/work/main/src/Unit2.cpp" "src/CMakeFiles/kvirdla_forms.dir/Unit2.cpp.o" "gcc" "src/CMakeFiles/kvirdla_forms.dir/Unit2.cpp.o.d"
  "/work/main/build/src/kvirdla_forms_autogen/mocs_compilation.cpp" "src/CMakeFiles/kvirdla_forms.dir/kvirdla_forms_autogen/mocs_compilation.cpp.o" "gcc" "src/CMakeFiles/kvirdla_forms.dir/kvirdla_forms_autogen/mocs_compilation.cpp.o.d"
  )

# Targets to which this target links.
set(CMAKE_TARGET_LINKED_INFO_FILES
  "/work/main/build/vcl/CMakeFiles/vcl.dir/DependInfo.cmake"
  )

# Fortran module output directory.
set(CMAKE_Fortran_TARGET_MODULE_DIR "")


# Consider dependencies only in project.
set(CMAKE_DEPENDS_IN_PROJECT_ONLY OFF)

# The set of languages for which implicit dependencies are needed:
set(CMAKE_DEPENDS_LANGUAGES
  )

# The set of dependency files which are needed:
set(CMAKE_DEPENDS_DEPENDENCY_FILES
  "/work/main/build/src/kvirdla_autogen/mocs_compilation.cpp" "src/CMakeFiles/kvirdla.dir/kvirdla_autogen/mocs_compilation.cpp.o" "gcc" "src/CMakeFiles/kvirdla.dir/kvirdla_autogen/mocs_compilation.cpp.o.d"
  "/work/main/src/main.cpp" "src/CMakeFiles/kvirdla.dir/main.cpp.o" "gcc" "src/CMakeFiles/kvirdla.dir/main.cpp.o.d"
  )

# Targets to which this target links.
set(CMAKE_TARGET_LINKED_INFO_FILES
  "/work/main/build/src/CMakeFiles/kvirdla_forms.dir/DependInfo.cmake"
  "/work/main/build/vcl/CMakeFiles/vcl.dir/DependInfo.cmake"
  )

# Fortran module output directory.
set(CMAKE_Fortran_TARGET_MODULE_DIR "")

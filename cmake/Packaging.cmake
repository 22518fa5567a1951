# What the program brings to a desktop besides its executable (desktop entry,
# AppStream data, icons, man page, licence and changelog), the hardening of
# what is shipped, and the Debian package: `cpack` in the build directory.
# The source package in debian/ installs the same through `cmake --install`;
# both read its changelog and copyright.
include(GNUInstallDirs)

# The shipped program is hardened as Debian hardens its own packages (on
# Linux, with GCC or Clang). Not in sanitizer or fuzz builds, and
# fortification only where the code is optimised.
if(CMAKE_SYSTEM_NAME STREQUAL "Linux" AND CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang"
   AND NOT KVIRDLA_SANITIZE AND NOT KVIRDLA_FUZZ)
    include(CheckPIESupported)
    check_pie_supported()
    foreach(target IN ITEMS vcl kvirdla_forms kvirdla)
        target_compile_options(${target} PRIVATE
            -fstack-protector-strong -fstack-clash-protection -Wformat -Werror=format-security)
        if(CMAKE_SYSTEM_PROCESSOR MATCHES "x86_64|AMD64|i.86")
            target_compile_options(${target} PRIVATE -fcf-protection)
        endif()
        target_compile_definitions(${target} PRIVATE
            $<$<CONFIG:Release,RelWithDebInfo,MinSizeRel>:_FORTIFY_SOURCE=2>)
    endforeach()
    set_target_properties(kvirdla PROPERTIES POSITION_INDEPENDENT_CODE ON)
    target_link_options(kvirdla PRIVATE LINKER:-z,relro LINKER:-z,now)
endif()

# Qt is found in the system's library directories: no run-time search path.
set_target_properties(kvirdla PROPERTIES INSTALL_RPATH "")

if(UNIX AND NOT APPLE)
    set(res ${PROJECT_SOURCE_DIR}/res)
    set(debian ${PROJECT_SOURCE_DIR}/debian)
    set(datadir ${CMAKE_INSTALL_DATADIR})
    install(FILES ${res}/${KVIRDLA_APP_ID}.desktop DESTINATION ${datadir}/applications)
    install(FILES ${res}/${KVIRDLA_APP_ID}.metainfo.xml DESTINATION ${datadir}/metainfo)
    # The icon drawn as SVG, and the PNGs rendered from it (docs/packaging.md says how).
    install(FILES ${res}/icons/kvirdla.svg DESTINATION ${datadir}/icons/hicolor/scalable/apps)
    foreach(size IN ITEMS 16 24 32 48 64 128 256)
        install(FILES ${res}/icons/${size}x${size}/kvirdla.png
            DESTINATION ${datadir}/icons/hicolor/${size}x${size}/apps)
    endforeach()

    # The man page and the changelog, compressed as Debian wants them: best
    # compression, without the file's name and time (a reproducible package).
    find_program(GZIP_EXECUTABLE gzip REQUIRED)
    set(compressed_dir ${CMAKE_CURRENT_BINARY_DIR}/compressed)
    function(kvirdla_gzip source name)
        add_custom_command(OUTPUT ${compressed_dir}/${name}.gz
            COMMAND ${CMAKE_COMMAND} -E copy ${source} ${compressed_dir}/${name}
            COMMAND ${GZIP_EXECUTABLE} -9nf ${compressed_dir}/${name}
            DEPENDS ${source}
            VERBATIM)
    endfunction()
    kvirdla_gzip(${res}/kvirdla.1 kvirdla.1)
    kvirdla_gzip(${debian}/changelog changelog)
    add_custom_target(kvirdla_compressed ALL
        DEPENDS ${compressed_dir}/kvirdla.1.gz ${compressed_dir}/changelog.gz)
    install(FILES ${compressed_dir}/kvirdla.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
    install(FILES ${debian}/copyright ${compressed_dir}/changelog.gz
        DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/doc/kvirdla)
endif()

# The binary package's fields are those debian/control gives it: its
# description, section, maintainer and the run-time needs that the
# shared-library scan cannot find (Qt's platform plugins and the free
# stand-ins of the designed faces; Wayland's plugin is needed only where a
# session offers no X11). The substitutions dpkg makes (${...}) are left out:
# CPack scans the shared libraries itself.
file(READ ${PROJECT_SOURCE_DIR}/debian/control control)
function(kvirdla_control_field name out)
    if(NOT control MATCHES "\n${name}: ([^\n]*(\n [^\n]*)*)")
        message(FATAL_ERROR "debian/control has no ${name}")
    endif()
    set(${out} "${CMAKE_MATCH_1}" PARENT_SCOPE)
endfunction()
function(kvirdla_control_relations name out)
    kvirdla_control_field(${name} value)
    string(REPLACE "," ";" value "${value}")
    list(TRANSFORM value STRIP)
    list(FILTER value EXCLUDE REGEX "^\\$")
    list(JOIN value ", " value)
    set(${out} "${value}" PARENT_SCOPE)
endfunction()
kvirdla_control_field(Maintainer maintainer)
kvirdla_control_field(Section section)
kvirdla_control_field(Priority priority)
kvirdla_control_field(Description description)
kvirdla_control_relations(Depends depends)
kvirdla_control_relations(Recommends recommends)
# The synopsis, then the paragraphs: continuation lines lose their leading
# space, and a lone "." is an empty line.
string(FIND "${description}" "\n " end)
string(SUBSTRING "${description}" 0 ${end} summary)
math(EXPR end "${end} + 2")
string(SUBSTRING "${description}" ${end} -1 description)
string(REPLACE "\n ." "\n" description "${description}")
string(REPLACE "\n " "\n" description "${description}")

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME kvirdla)
set(CPACK_PACKAGE_VENDOR "Kvirdla")
set(CPACK_PACKAGE_CONTACT "${maintainer}")
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${summary}")
set(CPACK_PACKAGE_DESCRIPTION "${description}")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION "${section}")
set(CPACK_DEBIAN_PACKAGE_PRIORITY "${priority}")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "${depends}")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "${recommends}")
set(CPACK_STRIP_FILES ON)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
include(CPack)

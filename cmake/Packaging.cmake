# What the program brings to a desktop besides its executable (desktop entry,
# AppStream data, icons, man page, licence and changelog), the hardening of
# what is shipped, and the Debian package: `cpack` in the build directory.
include(GNUInstallDirs)

# The reverse-DNS id names the desktop entry and the AppStream data alike.
set(KVIRDLA_APP_ID cz.kvirdla.kvirdla)
set(KVIRDLA_MAINTAINER "Kvirdla developers <maintainer@kvirdla.cz>")
set(KVIRDLA_HOMEPAGE "https://kvirdla.cz/")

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
    set(datadir ${CMAKE_INSTALL_DATADIR})
    install(FILES ${res}/${KVIRDLA_APP_ID}.desktop DESTINATION ${datadir}/applications)
    install(FILES ${res}/${KVIRDLA_APP_ID}.metainfo.xml DESTINATION ${datadir}/metainfo)
    # The icon drawn as SVG, and the PNGs rendered from it (the README says how).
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
    kvirdla_gzip(${res}/debian/changelog changelog)
    add_custom_target(kvirdla_compressed ALL
        DEPENDS ${compressed_dir}/kvirdla.1.gz ${compressed_dir}/changelog.gz)
    install(FILES ${compressed_dir}/kvirdla.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
    install(FILES ${res}/debian/copyright ${compressed_dir}/changelog.gz
        DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/doc/kvirdla)
endif()

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME kvirdla)
set(CPACK_PACKAGE_VENDOR "Kvirdla")
set(CPACK_PACKAGE_CONTACT "${KVIRDLA_MAINTAINER}")
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "one question in Czech that the mouse can only answer yes")
set(CPACK_PACKAGE_DESCRIPTION [=[
Kvirdla puts one question in huge letters, “Učím se dobře?” (“Am I
learning well?”), over two buttons, “Ano” (yes) and “Ne” (no). Whichever
button the pointer moves over reads “Ano”, so the mouse can only answer
yes. Until “Zavřít” (close) is pressed, every attempt to close the window
minimises the program instead.

An options window sets the colours and the size of the text, the question
and the thanks. The program keeps no settings and writes no files.]=])
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION education)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${KVIRDLA_HOMEPAGE}")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Qt's platform plugins and the free stand-ins of the designed faces are not
# linked, so the shared-library scan cannot find them. Wayland's plugin is
# needed only where a session offers no X11.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins, fonts-comic-neue, fonts-dejavu-core, fonts-liberation2")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-wayland")
set(CPACK_STRIP_FILES ON)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
include(CPack)

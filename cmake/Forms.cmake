# kvirdla_add_forms(<target> <description>...): embeds each form description
# (a .dfm beside the calling CMakeLists.txt) in the target under :/forms/,
# and has formc write its window's fields from it: <name>_fields.h, the base
# class the window's class derives from, which its header <name>.h includes,
# and <name>_fields.cpp, their binding and the handlers' by name. So a
# control on a window is named in its description and nowhere else; a class
# or a handler the program lacks is a compile error.
function(kvirdla_add_forms target)
    foreach(description IN LISTS ARGN)
        get_filename_component(name "${description}" NAME_WE)
        set(input "${CMAKE_CURRENT_SOURCE_DIR}/${description}")
        set(fields "${CMAKE_CURRENT_BINARY_DIR}/${name}_fields.h")
        set(binding "${CMAKE_CURRENT_BINARY_DIR}/${name}_fields.cpp")
        add_custom_command(OUTPUT "${fields}" "${binding}"
            COMMAND formc "${input}" "${name}.h" "${fields}" "${binding}"
            DEPENDS "${input}" formc
            COMMENT "Writing the fields ${description} gives its window"
            VERBATIM)
        target_sources(${target} PRIVATE "${fields}" "${binding}")
    endforeach()
    target_include_directories(${target} PRIVATE ${CMAKE_CURRENT_SOURCE_DIR} PUBLIC ${CMAKE_CURRENT_BINARY_DIR})
    qt_add_resources(${target} ${target}_forms PREFIX /forms FILES ${ARGN})
endfunction()

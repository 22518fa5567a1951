set(KVIRDLA_PUBLISH_FORM ${CMAKE_CURRENT_LIST_DIR}/PublishForm.cmake)

# kvirdla_add_forms(<target> <description>...): embeds each form description
# in the target under :/forms/ and writes the publish() of its window class
# from it, so that a control on a window is named in the description and in
# its field, nowhere else. The window's header is the description's name
# with .h, beside it.
function(kvirdla_add_forms target)
    foreach(description IN LISTS ARGN)
        get_filename_component(name "${description}" NAME_WE)
        set(input "${CMAKE_CURRENT_SOURCE_DIR}/${description}")
        set(output "${CMAKE_CURRENT_BINARY_DIR}/${name}_published.cpp")
        add_custom_command(OUTPUT "${output}"
            COMMAND ${CMAKE_COMMAND} -DDESCRIPTION=${input} -DHEADER=${name}.h -DOUTPUT=${output}
                -P ${KVIRDLA_PUBLISH_FORM}
            DEPENDS "${input}" ${KVIRDLA_PUBLISH_FORM}
            COMMENT "Binding the fields and handlers ${description} names"
            VERBATIM)
        target_sources(${target} PRIVATE "${output}")
    endforeach()
    target_include_directories(${target} PRIVATE ${CMAKE_CURRENT_SOURCE_DIR})
    qt_add_resources(${target} forms PREFIX /forms FILES ${ARGN})
endfunction()

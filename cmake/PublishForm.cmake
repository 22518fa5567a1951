# Writes the publish() of a window class from its form description: each
# object the description creates is bound to the field of its name, each
# handler it names to the method of that name. The window's class is the
# description's first object's class; a name with no field or method in the
# class is a compile error.
#   cmake -DDESCRIPTION=<file.dfm> -DHEADER=<file.h> -DOUTPUT=<file.cpp> -P PublishForm.cmake
set(ident "[A-Za-z_][A-Za-z0-9_]*")
file(STRINGS "${DESCRIPTION}" lines ENCODING UTF-8)
set(form_class "")
set(fields "")
set(methods "")
foreach(line IN LISTS lines)
    if(line MATCHES "^[ \t]*object[ \t]+(${ident})[ \t]*:[ \t]*(${ident})[ \t\r]*$")
        if(form_class STREQUAL "")
            set(form_class "${CMAKE_MATCH_2}")
        else()
            list(APPEND fields "${CMAKE_MATCH_1}")
        endif()
    elseif(line MATCHES "^[ \t]*On${ident}[ \t]*=[ \t]*(${ident})[ \t\r]*$")
        list(APPEND methods "${CMAKE_MATCH_1}")
    endif()
endforeach()
if(form_class STREQUAL "")
    message(FATAL_ERROR "${DESCRIPTION}: no form")
endif()
list(REMOVE_DUPLICATES methods)

get_filename_component(source "${DESCRIPTION}" NAME)
set(code "// Written from ${source} at build time: what the description names, bound by name.\n")
string(APPEND code "#include \"${HEADER}\"\n\n#include <vcl/formreader.h>\n\n")
string(APPEND code "void ${form_class}::publish(vcl::Published &published)\n{\n")
foreach(field IN LISTS fields)
    string(APPEND code "    published.field(\"${field}\", ${field});\n")
endforeach()
foreach(method IN LISTS methods)
    string(APPEND code "    published.method(\"${method}\", &${form_class}::${method});\n")
endforeach()
string(APPEND code "}\n")
file(CONFIGURE OUTPUT "${OUTPUT}" CONTENT "${code}" @ONLY)

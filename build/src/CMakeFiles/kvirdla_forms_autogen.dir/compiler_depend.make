# Empty custom commands generated dependencies file for kvirdla_forms_autogen.
# This may be replaced when dependencies are built.

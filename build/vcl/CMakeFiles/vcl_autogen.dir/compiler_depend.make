# Empty custom commands generated dependencies file for vcl_autogen.
# This may be replaced when dependencies are built.

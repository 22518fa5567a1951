# Empty dependencies file for vcl.
# This may be replaced when dependencies are built.

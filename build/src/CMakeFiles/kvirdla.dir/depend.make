# Empty dependencies file for kvirdla.
# This may be replaced when dependencies are built.

# Empty dependencies file for kvirdla_forms.
# This may be replaced when dependencies are built.

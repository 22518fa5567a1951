# Empty dependencies file for kvirdla_forms_resources_1.
# This may be replaced when dependencies are built.

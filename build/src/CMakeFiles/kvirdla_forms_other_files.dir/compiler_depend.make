# Empty custom commands generated dependencies file for kvirdla_forms_other_files.
# This may be replaced when dependencies are built.

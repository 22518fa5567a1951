# CMAKE generated file: DO NOT EDIT!
# Timestamp file for custom commands dependencies management for kvirdla_forms_resources_1_autogen.

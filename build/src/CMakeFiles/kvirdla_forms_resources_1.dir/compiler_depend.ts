# CMAKE generated file: DO NOT EDIT!
# Timestamp file for compiler generated dependencies management for kvirdla_forms_resources_1.

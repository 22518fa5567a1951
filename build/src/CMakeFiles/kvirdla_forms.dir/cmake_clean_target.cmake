file(REMOVE_RECURSE
  "libkvirdla_forms.a"
)

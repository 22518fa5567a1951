file(REMOVE_RECURSE
  "libvcl.a"
)

# Command-line tools; each links the shared code.

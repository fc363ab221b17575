# MORVETTA_SANITIZE=address,undefined (or thread) instruments everything, JUCE included,
# so that a fault inside the framework's code on our behalf is caught too.

set(MORVETTA_SANITIZE "" CACHE STRING "Sanitizers to build with, e.g. address,undefined or thread")

if(MORVETTA_SANITIZE)
    set(sanitizer_flags
        -fsanitize=${MORVETTA_SANITIZE}
        -fno-omit-frame-pointer
        -fno-sanitize-recover=all
        -g)
    add_compile_options(${sanitizer_flags})
    add_link_options(-fsanitize=${MORVETTA_SANITIZE})
    message(STATUS "Morvetta: building with -fsanitize=${MORVETTA_SANITIZE}")
endif()

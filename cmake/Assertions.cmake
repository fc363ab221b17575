# MORVETTA_ASSERTIONS keeps JUCE's and Morvetta's assertions in an optimised build. JUCE
# then counts as a debug build (its leak detector runs too) and reports each assertion
# through its Logger, which the fuzz targets turn into a failure and ctest finds in the
# output of a test.

option(MORVETTA_ASSERTIONS "Keep assertions (JUCE's logged) in an optimised build" OFF)

if(MORVETTA_ASSERTIONS)
    # After JUCE's NDEBUG definitions on the command line, so these win.
    add_compile_options(-UNDEBUG -U_NDEBUG -D_DEBUG=1)
    add_compile_definitions(JUCE_LOG_ASSERTIONS=1)
    message(STATUS "Morvetta: assertions on")
endif()

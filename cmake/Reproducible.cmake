# Binaries that do not depend on the day they were built. JUCE's Time::getCompilationDate
# is the only use of __DATE__ and __TIME__ in the build (nothing calls it); both are
# pinned to the factory archive's fixed date.
set(MORVETTA_JUCE_CORE_SOURCE "${JUCE_MODULES_DIR}/juce_core/juce_core.cpp")
set_property(SOURCE "${MORVETTA_JUCE_CORE_SOURCE}" APPEND PROPERTY
    COMPILE_DEFINITIONS [[__DATE__="Jan  1 2020"]] [[__TIME__="00:00:00"]])
set_property(SOURCE "${MORVETTA_JUCE_CORE_SOURCE}" APPEND PROPERTY
    COMPILE_OPTIONS -Wno-builtin-macro-redefined)

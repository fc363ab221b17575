# System libraries and the VST 2 header shim shared by every target.

# Debian's juce_audio_formats is built against the system codecs.
pkg_check_modules(CODECS REQUIRED IMPORTED_TARGET flac vorbisfile vorbisenc vorbis ogg)

# Preset files and host states come from outside: expat reads them, not JUCE's XML parser.
pkg_check_modules(EXPAT REQUIRED IMPORTED_TARGET expat)

find_path(MORVETTA_FST_INCLUDE_DIR pluginterfaces/fst/fst.h REQUIRED)

# JUCE's VST 2 code includes the Steinberg header names; FST provides clean-room
# equivalents under other names. The shim maps one onto the other and gives
# VstSpeakerArrangement the eight fixed speaker slots JUCE's host code assumes.
set(MORVETTA_VST2_SHIM_DIR "${CMAKE_BINARY_DIR}/vst2-shim")
file(MAKE_DIRECTORY "${MORVETTA_VST2_SHIM_DIR}/pluginterfaces/vst2.x")
# FST declares a flexible speakers[] array; the macro turns it into eight fixed
# slots followed by an empty flexible tail. FST's VstPinProperties also lacks the 48
# reserved bytes after shortLabel, into which JUCE's wrapper writes a ninth byte of
# "Output 1": the second macro restores the full 128-byte struct.
string(CONCAT MORVETTA_VST2_SHIM_PROLOGUE
    "#pragma once\n"
    "#define speakers speakers[8]; int morvettaSpeakerTail\n"
    "#define shortLabel shortLabel[8]; char morvettaReserved[40]; char morvettaShortLabelTail\n")
set(MORVETTA_VST2_SHIM_EPILOGUE "#undef speakers\n#undef shortLabel\n")
foreach(header aeffect aeffectx)
    file(WRITE "${MORVETTA_VST2_SHIM_DIR}/pluginterfaces/vst2.x/${header}.h"
        "${MORVETTA_VST2_SHIM_PROLOGUE}"
        "#include <pluginterfaces/fst/${header}.h>\n"
        "${MORVETTA_VST2_SHIM_EPILOGUE}")
endforeach()
juce_set_vst2_sdk_path("${MORVETTA_VST2_SHIM_DIR}")

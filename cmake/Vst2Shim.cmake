# The VST 2 header shim: JUCE's VST 2 code includes the Steinberg header names, which FST's
# clean-room headers stand in for.
#
# FST gives the constants it has not documented made-up values (100000 plus the line, flags
# 0), so a host built on the real interface would never reach the ones JUCE's VST 2 code
# uses. The shim reads an edited copy of FST's fst.h in which these names carry their real
# values, public facts of the interface. JUCE writes Vst2::effSetBypass, so the values must
# be enumerators: a macro after the include cannot give them.
set(MORVETTA_VST2_REAL_NUMBERS
    effSetBypass=44
    effGetTailSize=52
    effKeysRequired=57
    effGetNumMidiInputChannels=78
    effGetNumMidiOutputChannels=79
    audioMasterIOChanged=13
    audioMasterUpdateDisplay=42
    kVstPinIsActive=1
    kVstPinIsStereo=2
    kVstPinUseSpeaker=4)

# The pattern of FST's placeholder declaration of NAME: FST_EFFECT_OPCODE_UNKNOWN(SetBypass)
# for effSetBypass, and so on.
function(morvetta_fst_placeholder name out)
    if(name MATCHES "^eff(.+)$")
        set(macro "EFFECT_OPCODE")
    elseif(name MATCHES "^audioMaster(.+)$")
        set(macro "HOST_OPCODE")
    elseif(name MATCHES "^kVst(.+)$")
        set(macro "(FLAG|CONSTANT)")
    else()
        message(FATAL_ERROR "${name} is no VST 2 opcode or constant name")
    endif()
    set(${out} "FST_${macro}_UNKNOWN\\( *${CMAKE_MATCH_1} *\\)" PARENT_SCOPE)
endfunction()

# Writes the shim into SHIM_DIR from the FST headers under FST_INCLUDE_DIR
# (pluginterfaces/fst/). A name that FST declares in a form this does not rewrite keeps its
# placeholder, and the shim's checks then stop every build that reads it.
function(morvetta_write_vst2_shim fst_include_dir shim_dir)
    set(folder "${shim_dir}/pluginterfaces/vst2.x")
    file(MAKE_DIRECTORY "${folder}")

    file(READ "${fst_include_dir}/pluginterfaces/fst/fst.h" fst)
    set(checks "")
    foreach(entry IN LISTS MORVETTA_VST2_REAL_NUMBERS)
        string(REPLACE "=" ";" entry "${entry}")
        list(GET entry 0 name)
        list(GET entry 1 value)
        morvetta_fst_placeholder("${name}" placeholder)
        string(REGEX REPLACE "${placeholder}" "${name} = ${value}" fst "${fst}")
        string(APPEND checks "static_assert (${name} == ${value}, "
                             "\"${name} is still a placeholder of FST's; its real value is ${value} (cmake/Vst2Shim.cmake)\");\n")
    endforeach()
    file(WRITE "${folder}/fst.h" "${fst}")

    # FST declares a flexible speakers[] array; the macro turns it into eight fixed slots,
    # as JUCE's host code assumes, followed by an empty flexible tail. FST's
    # VstPinProperties also lacks the 48 reserved bytes after shortLabel, into which JUCE's
    # wrapper writes a ninth byte of "Output 1": the second macro restores the full
    # 128-byte struct. FST's own headers then find fst.h read already.
    foreach(header aeffect aeffectx)
        file(WRITE "${folder}/${header}.h"
            "#pragma once\n"
            "#define speakers speakers[8]; int morvettaSpeakerTail\n"
            "#define shortLabel shortLabel[8]; char morvettaReserved[40]; char morvettaShortLabelTail\n"
            "#define FST2VST 1\n"
            "#include \"fst.h\"\n"
            "#include <pluginterfaces/fst/${header}.h>\n"
            "#undef speakers\n"
            "#undef shortLabel\n"
            "${checks}")
    endforeach()
endfunction()

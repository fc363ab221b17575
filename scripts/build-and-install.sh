#!/usr/bin/env bash
# Installs the dependencies, builds every plug-in format and the Standalone app, and
# copies the plug-ins into the user's plug-in folders.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/configure.sh"
configure_preset release

cmake --build "$BUILD_DIR" --target Morvetta_VST3 Morvetta_LV2 Morvetta_VST Morvetta_Standalone

artefacts="$BUILD_DIR/Morvetta_artefacts/Release"

install_copy() {
    local source=$1 folder=$2
    mkdir -p "$folder"
    rm -rf "$folder/$(basename "$source")"
    cp -R "$source" "$folder/"
    echo "installed $folder/$(basename "$source")"
}

install_copy "$artefacts/VST3/Morvetta.vst3" "$HOME/.vst3"
install_copy "$artefacts/LV2/Morvetta.lv2" "$HOME/.lv2"
install_copy "$artefacts/VST/Morvetta.so" "$HOME/.vst"
echo "Standalone app: $artefacts/Standalone/Morvetta"

# The demo phrase through the default settings, so there is something to hear at once.
cmake --build "$BUILD_DIR" --target MorvettaRender
"$BUILD_DIR/MorvettaRender" --output "$root/demo-out.wav"

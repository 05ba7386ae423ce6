#!/usr/bin/env bash
# Installs the Debian packages the build needs, only those that are missing.
set -euo pipefail

packages=(cmake g++ ninja-build qt6-base-dev qt6-base-dev-tools qt6-base-private-dev qt6-qpa-plugins fonts-dejavu-core libfontconfig-dev
          appstream desktop-file-utils
          libqt6sql6-sqlite strace "$@")
# The sound cues (QSoundEffect).
packages+=(qt6-multimedia-dev)
missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
    echo "Installing: ${missing[*]}"
    sudo=""
    [ "$(id -u)" -eq 0 ] || sudo="sudo"
    $sudo apt-get update -q
    $sudo env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends "${missing[@]}"
fi

#!/usr/bin/env bash
# Installs the Debian packages ORVA needs to build, run and test; does nothing when all are there.
set -euo pipefail

packages=(
  qt6-base-dev qt6-multimedia-dev cmake g++ ninja-build pkg-config libgtest-dev libbenchmark-dev
  gstreamer1.0-plugins-base gstreamer1.0-plugins-good gstreamer1.0-plugins-bad timgm6mb-soundfont
  fonts-dejavu-core fonts-liberation fonts-wine
  xvfb xauth xdotool imagemagick poppler-utils clang libclang-rt-14-dev
  desktop-file-utils shared-mime-info
  # For the tests only: the window manager the real program is checked under, and the X tools
  # that look at its windows.
  openbox x11-utils
)
# Only scripts/make-sounds.sh needs these, to make the bundled answer sounds again.
if [[ "${1:-}" == "--sound-tools" ]]; then
  packages+=(sox libsox-fmt-mp3 espeak-ng lame)
fi

missing=()
for package in "${packages[@]}"; do
  status=$(dpkg-query -W -f='${Status}' "$package" 2>/dev/null || true)
  [[ "$status" == "install ok installed" ]] || missing+=("$package")
done

if ((${#missing[@]} == 0)); then
  exit 0
fi

echo "Installing: ${missing[*]}"
sudo=()
if [[ $(id -u) -ne 0 ]]; then
  sudo=(sudo)
fi
export DEBIAN_FRONTEND=noninteractive
"${sudo[@]}" apt-get update -q
"${sudo[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"

#!/usr/bin/env bash
# Installs the Debian packages ORVA needs for one purpose; does nothing when all are there.
#   scripts/install-deps.sh                 building and running ORVA (./run.sh)
#   scripts/install-deps.sh --tests         that, and what the tests need (./test.sh, built with clang)
#   scripts/install-deps.sh --fuzz          that, and clang with its sanitizer runtime (fuzz/run.sh)
#   scripts/install-deps.sh --sound-tools   that, and what scripts/make-sounds.sh needs
set -euo pipefail

# Building: the compiler, CMake and Ninja, Qt's headers, and libxcb's (the restack requests to the
# window manager go through the X connection Qt has). Running: GStreamer's decoders for the
# answer sounds and the MIDI intro music (with a sound font), and the fonts the windows are drawn in.
packages=(
  g++ cmake ninja-build pkg-config qt6-base-dev qt6-multimedia-dev libxcb1-dev
  gstreamer1.0-plugins-base gstreamer1.0-plugins-good gstreamer1.0-plugins-bad timgm6mb-soundfont
  fonts-dejavu-core fonts-liberation fonts-wine
)
case "${1:-}" in
  "") ;;
  --tests)
    # The benchmarks are built with the tests. The real program runs on a virtual X server (Xvfb,
    # with xauth for xvfb-run), with and without a window manager (openbox; fluxbox, which gives a
    # new window the keys; jwm, whose keys follow the pointer), driven by xdotool and looked at
    # with x11-utils' xprop and xwininfo (its xmessage stands for another program); icons and screenshots are read by ImageMagick,
    # printouts by poppler's pdftotext; the install check validates the desktop entry and builds
    # the MIME database and the entries' cache. clang (with its sanitizer runtime) compiles the
    # tests in a third of GCC's time, and lld links the many test programs faster.
    packages+=(libbenchmark-dev xvfb xauth xdotool openbox fluxbox jwm x11-utils imagemagick poppler-utils
               desktop-file-utils shared-mime-info clang libclang-rt-14-dev lld)
    ;;
  --fuzz)
    packages+=(clang libclang-rt-14-dev)
    ;;
  --sound-tools)
    packages+=(sox libsox-fmt-mp3 espeak-ng lame)
    ;;
  *)
    echo "usage: $0 [--tests | --fuzz | --sound-tools]" >&2
    exit 2
    ;;
esac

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

#!/usr/bin/env bash
# Makes the bundled answer sounds in resources/~Sounds: right sounds C00.mp3.., wrong sounds
# W00.mp3.., from generated tones and synthetic speech. Small mono files; run again to remake them.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh --sound-tools
out="resources/~Sounds"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$out"

encode() {   # encode WAV MP3: mono, 22.05 kHz, 32 kbit/s
  lame --quiet -m m --resample 22.05 -b 32 --noreplaygain "$1" "$2"
}

tones() {   # tones WAV NOTE... : short plucked notes one after another
  local wav=$1
  shift
  local parts=()
  local i=0
  for note in "$@"; do
    sox -n -r 22050 -c 1 "$work/note$i.wav" synth 0.16 pluck "$note" fade 0 0.16 0.08 vol 0.7
    parts+=("$work/note$i.wav")
    i=$((i + 1))
  done
  sox "${parts[@]}" "$wav"
}

speech() {   # speech WAV TEXT
  espeak-ng -v en-us -s 150 -w "$work/raw.wav" "$2"
  sox "$work/raw.wav" -r 22050 -c 1 "$1" silence 1 0.02 1% reverse silence 1 0.02 1% reverse norm -3
}

tones "$work/c0.wav" C5 E5 G5 C6
speech "$work/c1.wav" "Correct!"
speech "$work/c2.wav" "Well done."
sox -n -r 22050 -c 1 "$work/w0.wav" synth 0.45 square 110 vol 0.25 fade 0 0.45 0.1
speech "$work/w1.wav" "Wrong."
speech "$work/w2.wav" "Not quite."

encode "$work/c0.wav" "$out/C00.mp3"
encode "$work/c1.wav" "$out/C01.mp3"
encode "$work/c2.wav" "$out/C02.mp3"
encode "$work/w0.wav" "$out/W00.mp3"
encode "$work/w1.wav" "$out/W01.mp3"
encode "$work/w2.wav" "$out/W02.mp3"
ls -l "$out"

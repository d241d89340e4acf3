#!/usr/bin/env bash
# make_sounds.sh OUT_DIR: synthesises the game's music and short sounds with sox.
# Music goes to OUT_DIR/<name>.ogg (Ogg Vorbis, quality 4: the game streams it,
# and it is a tenth of the PCM's size); short sounds to OUT_DIR/<name>.wav
# (16-bit PCM: they load about 30 times faster than Ogg, and they are small).
# sox runs in repeatable mode (-R) and oggenc with a fixed stream serial, so
# the same script always writes the same files.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
out=${1:?usage: make_sounds.sh OUT_DIR}
mkdir -p "$out"
work=$(mktemp -d "${out%/}/.sounds.XXXXXX")
trap 'rm -rf "$work"' EXIT

sx() { sox -R -V1 "$@"; }

# Music: 22.05 kHz mono. Each track is rendered with a few seconds of tail (reverb
# and ringing notes), and the tail is then mixed back onto the start, so the end
# flows into the beginning with no click or gap when the track loops.
MUSIC="-r 22050 -b 16 -c 1"
track() {
    local name=$1 bpm=$2 meter=$3 bars=$4 seed=$5 key=$6 minor=$7 lead=$8 arp=$9 chords=${10}
    local t=$work/$name
    awk -v bpm="$bpm" -v meter="$meter" -v bars="$bars" -v seed="$seed" -v key="$key" \
        -v minor="$minor" -v lead="$lead" -v arp="$arp" -v chords="$chords" \
        -f "$here/compose.awk" > "$t.score"
    local layer segs mixin=()
    while read -r layer segs; do
        [ -n "$segs" ] || continue
        if [ "$layer" = pad ]; then
            # shellcheck disable=SC2086
            sx -n -r 22050 -b 16 -c 3 "$t.pad3.wav" $segs
            sx "$t.pad3.wav" "$t.pad.wav" remix - lowpass 1400
        else
            # shellcheck disable=SC2086
            sx -n $MUSIC "$t.$layer.wav" $segs
        fi
    done < "$t.score"
    local vol_lead=1.0 vol_pad=0.30 vol_bass=0.55 vol_arp=0.22
    for layer in lead pad bass arp; do
        [ -f "$t.$layer.wav" ] || continue
        local v="vol_$layer"
        mixin+=(-v "${!v}" "$t.$layer.wav")
    done
    local len
    len=$(awk -v bpm="$bpm" -v meter="$meter" -v bars="$bars" \
          'BEGIN { printf "%.6f", 60 / bpm * meter * bars }')
    sx -m "${mixin[@]}" $MUSIC "$t.dry.wav"
    sx "$t.dry.wav" "$t.full.wav" lowpass 5000 pad 0 4 reverb 45 50 80 gain -3
    sx "$t.full.wav" "$t.head.wav" trim 0 "$len"
    sx "$t.full.wav" "$t.tail.wav" trim "$len"
    sx -m -v 1 "$t.head.wav" -v 1 "$t.tail.wav" "$t.loop.wav"
    sx "$t.loop.wav" "$t.final.wav" gain -n -3
    oggenc -Q -q 4 --serial "$seed" -o "$out/$name.ogg" "$t.final.wav"
    rm -f "$out/$name.wav"  # a PCM copy from an older build would be found first
}

# name        bpm meter bars seed key minor lead  arp chords (one a bar, cycling)
# The tracks are independent: render them side by side.
track music1   92  4    16   11   72  0     pluck 1  "60,64,67 57,60,64 53,57,60 55,59,62" &
track music2  104  3    32   23   69  1     bell  0  "57,60,64 53,57,60 60,64,67 55,59,62" &
track music3   76  4    16   37   74  0     box   1  "62,66,69 59,62,66 55,59,62 57,61,64" &
track music4   88  4    16   41   65  0     flute 0  "53,57,60 50,53,57 58,62,65 60,64,67" &
track menu_music 66 4   16   59   67  0     bell  1  "55,59,62 52,55,59 60,64,67 62,66,69" &

# Short sounds: 44.1 kHz mono.
SFX="-r 44100 -b 16 -c 1"

# A bright two-note chime: the upper note rings in just after the first one.
sx -n $SFX "$work/chime_a.wav" synth 0.6 sine 1318.5 sine mix 2637 fade l 0.002 0.6 0.58
sx -n $SFX "$work/chime_b.wav" synth 0.9 sine 1975.5 sine mix 3951 fade l 0.002 0.9 0.88 pad 0.09 0
sx -m -v 0.8 "$work/chime_a.wav" -v 1 "$work/chime_b.wav" "$work/find.wav"
sx "$work/find.wav" "$out/find_sound.wav" pad 0 0.3 reverb 30 50 60 trim 0 1.1 gain -n -4

# A soft, dull thud: a falling low tone under a little muffled noise.
sx -n $SFX "$work/thud_tone.wav" synth 0.28 sine 170-55 fade l 0.003 0.28 0.25
sx -n $SFX "$work/thud_noise.wav" synth 0.28 brownnoise fade l 0.002 0.28 0.26 lowpass 400
sx -m -v 1 "$work/thud_tone.wav" -v 0.5 "$work/thud_noise.wav" "$out/miss_click.wav" gain -n -5

# A descending phrase that ends low and long.
sx -n $SFX "$work/lose.wav" \
    synth 0.3 triangle 784 fade l 0.01 0.3 0.2 : \
    synth 0.3 triangle 698.5 fade l 0.01 0.3 0.2 : \
    synth 0.3 triangle 587.3 fade l 0.01 0.3 0.2 : \
    synth 1.1 triangle 466.2 sine mix 233.1 fade l 0.01 1.1 1.0
sx "$work/lose.wav" "$out/lose.wav" lowpass 2500 pad 0 0.3 reverb 35 gain -n -4

# A short rising fanfare closing on a held major chord.
sx -n $SFX "$work/fan_a.wav" \
    synth 0.14 square 523.3 fade l 0.005 0.14 0.05 : \
    synth 0.14 square 659.3 fade l 0.005 0.14 0.05 : \
    synth 0.14 square 784 fade l 0.005 0.14 0.05 : \
    synth 1.1 square 1046.5 fade l 0.005 1.1 0.9
sx -n -r 44100 -b 16 -c 3 "$work/fan_b3.wav" synth 1.1 triangle 523.3 triangle 659.3 \
    triangle 784 fade l 0.01 1.1 0.9 pad 0.42 0
sx "$work/fan_b3.wav" "$work/fan_b.wav" remix -
sx -m -v 0.6 "$work/fan_a.wav" -v 0.8 "$work/fan_b.wav" "$work/fan.wav"
sx "$work/fan.wav" "$out/win.wav" lowpass 3500 pad 0 0.3 reverb 40 gain -n -3

# A magical sparkle: a quick run of high bell notes over a breath of airy noise.
seg=""
for f in 1568 1976 2349 2637 3136 3951 4699; do
    seg="$seg synth 0.07 sine $f sine mix $(awk -v f=$f 'BEGIN{print f*2.01}') fade l 0.002 0.07 0.05 :"
done
# shellcheck disable=SC2086
sx -n $SFX "$work/spark_run.wav" ${seg% :} : synth 0.5 sine 5274 fade l 0.002 0.5 0.48
sx -n $SFX "$work/spark_air.wav" synth 1.0 pinknoise fade q 0.3 1.0 0.6 highpass 5000
sx -m -v 0.8 "$work/spark_run.wav" -v 0.25 "$work/spark_air.wav" "$work/spark.wav"
sx "$work/spark.wav" "$out/use_hint.wav" pad 0 0.4 reverb 50 60 90 trim 0 1.3 gain -n -5

# A short soft click for buttons.
sx -n $SFX "$work/click_t.wav" synth 0.06 sine 1400-500 fade l 0.001 0.06 0.055
sx -n $SFX "$work/click_n.wav" synth 0.06 whitenoise fade l 0.0005 0.06 0.058 lowpass 3000
sx -m -v 1 "$work/click_t.wav" -v 0.3 "$work/click_n.wav" "$out/button.wav" gain -n -6

for job in $(jobs -p); do wait "$job"; done

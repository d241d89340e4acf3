# Writes the sox effect chains of one music track, one layer a line:
#   <layer> <sox synth segments joined by " : ">
# Variables (awk -v): bpm, meter (beats a bar), bars (a multiple of 16), seed, key (MIDI note of the
# tonic), minor (0/1), chords (bar chords as "r,t,f r,t,f ..." in MIDI notes),
# lead (pluck, bell, box or flute), arp (0/1).
# The melody is drawn from a small pseudo-random generator with a fixed seed, so
# every build writes the same notes.

function rnd() {
    state = (state * 1103515245 + 12345) % 2147483648
    return state / 2147483648
}

function hz(m) { return sprintf("%.3f", 440 * 2 ^ ((m - 69) / 12)) }

function lead_note(m, d) {
    if (m < 0) return sprintf("synth %.4f sine 0", d)
    if (lead == "pluck")
        return sprintf("synth %.4f pluck %s fade l 0.005 %.4f %.4f", d, hz(m), d, d * 0.5)
    if (lead == "bell")
        return sprintf("synth %.4f sine %s sine mix %s fade l 0.003 %.4f %.4f", d, hz(m), hz(m + 12), d, d * 0.97)
    if (lead == "box")
        return sprintf("synth %.4f sine %s sine mix %s fade l 0.002 %.4f %.4f", d, hz(m + 12), hz(m + 31), d, d * 0.99)
    # flute: soft triangle with a slow vibrato
    return sprintf("synth %.4f triangle %s sine fmod 5:5.5 fade q 0.06 %.4f %.4f", d, hz(m), d, d * 0.45)
}

function in_chord(m, c,   k) {
    for (k = 1; k <= 3; k++) if ((m - chord[c, k]) % 12 == 0) return 1
    return 0
}

BEGIN {
    state = seed
    beat = 60 / bpm
    nchords = split(chords, list, " ")
    for (c = 1; c <= nchords; c++) {
        split(list[c], tones, ",")
        for (k = 1; k <= 3; k++) chord[c, k] = tones[k] + 0
    }
    # Pentatonic scale over an octave and a half above the tonic.
    split(minor ? "0 3 5 7 10" : "0 2 4 7 9", steps, " ")
    n = 0
    for (o = 0; o < 2; o++)
        for (s = 1; s <= 5; s++) scale[n++] = key + 12 * o + steps[s]
    scale[n++] = key + 24
    # Rhythms of one bar, in beats.
    if (meter == 3) { r[1] = "1 1 1"; r[2] = "2 1"; r[3] = "1 2"; r[4] = "1.5 0.5 1"; r[5] = "3"; nr = 5 }
    else { r[1] = "1 1 1 1"; r[2] = "2 1 1"; r[3] = "1 1 2"; r[4] = "1.5 0.5 2"; r[5] = "2 2";
           r[6] = "0.5 0.5 1 2"; nr = 6 }

    # Two four-bar phrases, played A B A C: C is B again with its close on the tonic,
    # so the loop returns home before it starts over.
    idx = 5
    for (p = 0; p < 2; p++) {
        cnt[p] = 0
        for (b = 0; b < 4; b++) {
            c = (b % nchords) + 1
            np = split(r[int(rnd() * nr) + 1], rh, " ")
            for (i = 1; i <= np; i++) {
                if (i == 1) {
                    best = idx; bd = 99
                    for (j = 0; j < n; j++)
                        if (in_chord(scale[j], c) && (j - idx) ^ 2 < bd) { bd = (j - idx) ^ 2; best = j }
                    idx = best
                } else {
                    idx += int(rnd() * 5) - 2
                    if (idx < 1) idx = 1
                    if (idx > n - 2) idx = n - 2
                }
                m = scale[idx]
                if (i > 1 && rnd() < 0.15) m = -1
                mel[p, cnt[p], "m"] = m; mel[p, cnt[p], "d"] = rh[i] * beat; cnt[p]++
            }
        }
    }
    out = ""
    for (rep = 0; rep < bars / 16; rep++)
        for (ph = 0; ph < 4; ph++) {
            p = ph % 2
            for (i = 0; i < cnt[p]; i++) {
                m = mel[p, i, "m"]; d = mel[p, i, "d"]
                if (ph == 3 && i == cnt[p] - 1) m = key + 12
                out = out (out == "" ? "" : " : ") lead_note(m, d)
            }
        }
    print "lead " out

    # Pad: the chord of each bar on three voices (one per channel, mixed later).
    out = ""
    for (b = 0; b < bars; b++) {
        c = (b % nchords) + 1
        seg = sprintf("synth %.4f triangle %s triangle %s triangle %s fade q 0.12 %.4f 0.3",
                      meter * beat, hz(chord[c, 1]), hz(chord[c, 2]), hz(chord[c, 3]),
                      meter * beat)
        out = out (out == "" ? "" : " : ") seg
    }
    print "pad " out

    # Bass: the chord's root two octaves down, on the first beat (and the third in 4/4).
    out = ""
    for (b = 0; b < bars; b++) {
        c = (b % nchords) + 1
        root = chord[c, 1] - 12
        while (root >= key - 12) root -= 12
        hits = meter == 3 ? 1 : 2
        d = meter * beat / hits
        for (h = 0; h < hits; h++) {
            seg = sprintf("synth %.4f sine %s sine mix %s fade l 0.01 %.4f %.4f", d,
                          hz(root + (h == 1 ? 7 : 0)), hz(root + 12 + (h == 1 ? 7 : 0)), d, d * 0.9)
            out = out (out == "" ? "" : " : ") seg
        }
    }
    print "bass " out

    # Arpeggio: quiet eighths through the chord an octave up.
    out = ""
    if (arp) {
        for (b = 0; b < bars; b++) {
            c = (b % nchords) + 1
            for (e = 0; e < meter * 2; e++) {
                k = (e % 4 == 3) ? 2 : (e % 4) + 1
                seg = sprintf("synth %.4f pluck %s fade l 0.003 %.4f %.4f", beat / 2,
                              hz(chord[c, k] + 12), beat / 2, beat * 0.4)
                out = out (out == "" ? "" : " : ") seg
            }
        }
    }
    print "arp " out
}

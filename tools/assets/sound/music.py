"""The three looping tunes. Every note is written into a buffer exactly one loop
long, and what rings past the end wraps round to the start, so the loop is seamless."""
from synth import biquad, mix_into, noise, note, shaped, silence, sweep, tone

MARIMBA = ((1, 1.0), (4, 0.2), (9.8, 0.04))
MUSIC_BOX = ((1, 1.0), (2, 0.35), (3, 0.12), (5.4, 0.06))
BASS = ((1, 1.0), (2, 0.45), (3, 0.15))
STRUM = ((1, 1.0), (2, 0.5), (3, 0.3), (4, 0.15))

CHORDS = {
    "C": ("C", "E", "G"), "F": ("F", "A", "C"), "G": ("G", "B", "D"), "Am": ("A", "C", "E"),
    "Em": ("E", "G", "B"), "D": ("D", "F#", "A"), "Dm": ("D", "F", "A"),
}


def parse(melody):
    """ "E5:1 G5:0.5 -:0.5" -> [(name or None, beats)] """
    out = []
    for item in melody.split():
        name, beats = item.split(":")
        out.append((None if name == "-" else name, float(beats)))
    return out


class Song:
    def __init__(self, bpm, bars):
        self.beat = 60.0 / bpm
        self.beats = bars * 4
        self.buf = silence(self.beats * self.beat)

    def add(self, at_beat, part, gain):
        mix_into(self.buf, part, at_beat * self.beat, gain, wrap=True)

    def melody(self, text, partials, gain, decay=0.5, vibrato=0.0):
        at = 0.0
        for name, beats in parse(text):
            if name:
                length = beats * self.beat
                self.add(at, tone(note(name), length, partials, decay=decay, tail=0.25, vibrato=vibrato), gain)
            at += beats
        if abs(at - self.beats) > 1e-6:
            raise SystemExit(f"melody has {at} beats, the song {self.beats}")

    def chords(self, progression, gain, octave=4, beats=(1, 3), bass_gain=0.0):
        """One chord per bar (or "F/G" for two halves); strums on the given beats, bass on 0 and 2."""
        for bar, symbol in enumerate(progression):
            halves = symbol.split("/")
            for half, name in enumerate(halves):
                span = 4 / len(halves)
                start = bar * 4 + half * span
                root = CHORDS[name][0]
                if bass_gain:
                    for b in (0, 2):
                        if b < span:
                            degree = root if b == 0 else CHORDS[name][2]
                            self.add(start + b, tone(note(f"{degree}2") * 2, self.beat * 0.9, BASS, decay=0.35,
                                                     tail=0.1), bass_gain)
                for b in beats:
                    if b < span:
                        for k, tone_name in enumerate(CHORDS[name]):
                            self.add(start + b + 0.012 * k,
                                     tone(note(f"{tone_name}{octave}"), self.beat * 0.6, STRUM, decay=0.25, tail=0.1),
                                     gain)

    def drums(self, kick_gain, shaker_gain, clap_gain=0.0):
        kick = shaped(sweep(130, 45, 0.16), [(0, 0), (0.003, 1), (0.16, 0)])
        for b in range(0, self.beats, 2):
            self.add(b, kick, kick_gain)
        for b in range(self.beats * 2):
            hat = shaped(biquad(noise(0.045, 1000 + b), "high", 6000), [(0, 0), (0.002, 1), (0.045, 0)])
            self.add(b * 0.5, hat, shaker_gain * (1.0 if b % 2 else 0.45))
        if clap_gain:
            for b in range(1, self.beats, 2):
                clap = shaped(biquad(noise(0.09, 3000 + b), "band", 1800, q=1.2), [(0, 0), (0.002, 1), (0.09, 0)])
                self.add(b, clap, clap_gain)


def main_menu():
    s = Song(120, 12)
    s.melody("E5:1 G5:1 C6:1 G5:1  D5:1 G5:1 B5:1 G5:1  C5:1 E5:1 A5:1.5 G5:0.5  F5:1 A5:1 G5:1 F5:1 "
             "E5:0.5 F5:0.5 G5:1 E5:1 C5:1  D5:0.5 E5:0.5 F5:1 D5:1 B4:1  C5:1 F5:1 A5:1 F5:1  G5:2 D5:1 B4:1 "
             "C5:1 E5:1 G5:1 E5:1  A5:1 G5:1 E5:1 C5:1  F5:1 A5:1 G5:1 B5:1  C6:2 G5:1 E5:1",
             MARIMBA, 0.42, decay=0.35)
    s.chords(["C", "G", "Am", "F", "C", "G", "F", "G", "C", "Am", "F/G", "C"], 0.07, bass_gain=0.38)
    s.drums(0.35, 0.06)
    return s.buf


def game_play():
    s = Song(138, 16)
    bar = {
        "G": "B4:0.5 D5:0.5 G5:1 D5:0.5 B4:0.5 G4:1",
        "G2": "G5:0.5 F#5:0.5 E5:0.5 D5:0.5 B4:1 D5:1",
        "C": "C5:0.5 E5:0.5 G5:1 E5:0.5 G5:0.5 C6:1",
        "D": "D5:0.5 F#5:0.5 A5:1 F#5:0.5 E5:0.5 D5:1",
        "Em": "E5:0.5 G5:0.5 B5:1 G5:0.5 E5:0.5 B4:1",
        "CD": "C5:0.5 E5:0.5 G5:0.5 E5:0.5 D5:0.5 F#5:0.5 A5:1",
        "end": "G5:1.5 D5:0.5 B4:1 D5:1",
    }
    tune = ["G", "G2", "C", "D", "G", "Em", "CD", "G2", "Em", "C", "G", "D", "G", "C", "CD", "end"]
    s.melody("  ".join(bar[b] for b in tune), MARIMBA, 0.4, decay=0.28)
    s.chords(["G", "G", "C", "D", "G", "Em", "C/D", "G", "Em", "C", "G", "D", "G", "C", "C/D", "G"],
             0.06, beats=(1, 2.5, 3), bass_gain=0.36)
    s.drums(0.32, 0.07, clap_gain=0.12)
    return s.buf


def game_over():
    s = Song(84, 8)
    s.melody("E5:1 D5:1 C5:1 G4:1  A4:1 C5:1 E5:2  F5:1 E5:1 D5:1 C5:1  D5:3 G4:1 "
             "E5:1 D5:1 C5:1 E5:1  A5:2 G5:1 E5:1  F5:1 A5:1 G5:1 D5:1  C5:3 G4:1",
             MUSIC_BOX, 0.42, decay=0.9, vibrato=0.01)
    s.chords(["C", "Am", "F", "G", "C", "Am", "F/G", "C"], 0.05, octave=3, beats=(0, 2), bass_gain=0.25)
    return s.buf


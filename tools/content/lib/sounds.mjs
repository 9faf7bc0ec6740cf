// The sound effects, synthesised with sox and written as WAV, the container SDL's own audio
// decodes: short, soft, normalised to one loudness. Synthesised at 44.1 kHz (a square wave drawn
// at a lower rate would alias), then resampled to 22.05 kHz 16-bit mono: every effect keeps its
// content above 10 kHz at least 44 dB below its own level, so the lower rate halves the files
// without a difference a player hears. Deterministic: sox runs repeatable (-R) without dither (-D)
// and its WAV header carries no date.
import { execFileSync, spawnSync } from 'node:child_process';
import { mkdtempSync, readFileSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';

const RATE = '44100';
export const SHIPPED_RATE = 22050;

// Each sound is a list of sox synth segments (concatenated), then effects on the whole.
// Segment: [seconds, synth arguments..., '|', effects...].
const SOUNDS = {
  // A soft wooden tap.
  button: { parts: [['0.07', 'sine', '1100-700', 'sine', '2200-1400', '|', 'fade', 'q', '0.002', '0.07', '0.06']], level: -4 },
  // A quick airy swish as the next question flies in.
  fly: { parts: [['0.32', 'pinknoise', 'mix', 'sine', '400-1400', '|', 'sinc', '300-5000', 'fade', 'h', '0.08', '0.32', '0.18']], level: -3 },
  // A bright bell; the game raises its pitch along the answer.
  right: { parts: [['0.35', 'sine', '1046.5', 'sine', '2093', 'sine', '3139.5', '|', 'fade', 'p', '0.003', '0.35', '0.33']], level: 0 },
  // A low, short double bump: wrong, but not harsh.
  wrong: { parts: [['0.12', 'triangle', '196', '|', 'fade', 'q', '0.005', '0.12', '0.05'], ['0.04', 'sine', '0', '|', 'vol', '0'], ['0.2', 'triangle', '164.8', '|', 'fade', 'q', '0.005', '0.2', '0.15']], level: 0 },
  // A sparkle of three rising notes.
  hint: { parts: [['0.07', 'sine', '1318.5', '|', 'fade', 'q', '0.003', '0.07', '0.04'], ['0.07', 'sine', '1760', '|', 'fade', 'q', '0.003', '0.07', '0.04'], ['0.2', 'sine', '2637', '|', 'fade', 'p', '0.003', '0.2', '0.18']], level: -2 },
  // A little fanfare: C, E, G and a held high C.
  win: { parts: [['0.12', 'triangle', '523.25', 'sine', '1046.5', '|', 'fade', 'q', '0.005', '0.12', '0.04'], ['0.12', 'triangle', '659.25', 'sine', '1318.5', '|', 'fade', 'q', '0.005', '0.12', '0.04'], ['0.12', 'triangle', '783.99', 'sine', '1568', '|', 'fade', 'q', '0.005', '0.12', '0.04'], ['0.5', 'triangle', '1046.5', 'sine', '2093', '|', 'fade', 'p', '0.005', '0.5', '0.4']], level: 0 },
  // Time is up: two falling beeps.
  timer: { parts: [['0.16', 'square', '880', '|', 'lowpass', '2500', 'fade', 'q', '0.005', '0.16', '0.05'], ['0.06', 'sine', '0', '|', 'vol', '0'], ['0.3', 'square', '587.3', '|', 'lowpass', '2000', 'fade', 'q', '0.005', '0.3', '0.2']], level: -1 },
};

export const SOUND_NAMES = Object.keys(SOUNDS);
const TARGET_RMS = 0.16;
const PEAK_LIMIT = 0.89;

function levels(file) {
  const report = spawnSync('sox', [file, '-n', 'stat'], { encoding: 'utf8' }).stderr;
  const value = (label) => Number(report.match(new RegExp(`${label}:\\s+([0-9.]+)`))[1]);
  return { rms: value('RMS {5}amplitude'), peak: value('Maximum amplitude') };
}

function sox(args) {
  execFileSync('sox', ['-R', '-D', ...args], { stdio: ['ignore', 'ignore', 'pipe'] });
}

// WAV bytes of every effect, by file name ("button.wav" ...).
export function synthesiseSounds() {
  const dir = mkdtempSync(join(tmpdir(), 'vexilla-sounds-'));
  try {
    const result = {};
    for (const [name, { parts, level }] of Object.entries(SOUNDS)) {
      const segments = parts.map((part, i) => {
        const bar = part.indexOf('|');
        const file = join(dir, `${name}-${i}.wav`);
        sox(['-n', '-r', RATE, '-c', '1', '-b', '16', file, 'synth', ...part.slice(0, bar), ...part.slice(bar + 1)]);
        return file;
      });
      const joined = join(dir, `${name}-joined.wav`);
      sox([...segments, joined, 'pad', '0', '0.02']);
      // The same loudness for every effect (RMS at TARGET_RMS, moved by the effect's own level in
      // dB), its peaks kept below PEAK_LIMIT.
      const { rms, peak } = levels(joined);
      let gain = 20 * Math.log10(TARGET_RMS / rms) + level;
      gain = Math.min(gain, 20 * Math.log10(PEAK_LIMIT / peak));
      const wav = join(dir, `${name}.wav`);
      sox([joined, '-b', '16', '-c', '1', wav, 'gain', gain.toFixed(2), 'rate', '-v', String(SHIPPED_RATE)]);
      result[`${name}.wav`] = readFileSync(wav);
    }
    return result;
  } finally {
    rmSync(dir, { recursive: true, force: true });
  }
}

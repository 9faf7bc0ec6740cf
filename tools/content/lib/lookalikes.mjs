// Flags that look alike, computed from the flag drawings: every flag is rendered small, stretched
// to one grid and turned into CIELAB colours, so that the distance between two flags is how far
// apart their colours are, place by place, as the eye judges colour. Proportions count too
// (Indonesia and Monaco differ only in them), and so do mirror images (Ireland and Ivory Coast,
// Indonesia and Poland), which players confuse as readily as the flags themselves.
import { Resvg } from '@resvg/resvg-js';
import { flagSource, framedSvg } from './flags.mjs';
import { svgSize } from './render.mjs';

const GRID = { width: 24, height: 16 };
// Rendered at 4 times the grid and averaged, so that every cell holds the mean colour of its area.
const OVERSAMPLE = 4;
// How much a difference in proportions weighs against a difference in colour: the log of the
// aspect ratio, scaled so that 2:3 against 1:2 costs about as much as a shade of difference.
const ASPECT_WEIGHT = 20;
export const LOOKALIKE_COUNT = 6;

function srgbToLinear(c) {
  const v = c / 255;
  return v <= 0.04045 ? v / 12.92 : ((v + 0.055) / 1.055) ** 2.4;
}

function labOf(r, g, b) {
  const [lr, lg, lb] = [srgbToLinear(r), srgbToLinear(g), srgbToLinear(b)];
  // D65 white.
  const x = (0.4124 * lr + 0.3576 * lg + 0.1805 * lb) / 0.95047;
  const y = 0.2126 * lr + 0.7152 * lg + 0.0722 * lb;
  const z = (0.0193 * lr + 0.1192 * lg + 0.9505 * lb) / 1.08883;
  const f = (t) => (t > 216 / 24389 ? Math.cbrt(t) : (24389 / 27 * t + 16) / 116);
  const [fx, fy, fz] = [f(x), f(y), f(z)];
  return [116 * fy - 16, 500 * (fx - fy), 200 * (fy - fz)];
}

// The flag's colours on the grid (CIELAB, row by row) and its aspect ratio (width / height).
export function flagSignature(code) {
  const { svg } = flagSource(code);
  const size = svgSize(svg);
  const w = GRID.width * OVERSAMPLE;
  const h = GRID.height * OVERSAMPLE;
  const image = new Resvg(framedSvg(code, svg, w, h, 0), { font: { loadSystemFonts: false } }).render();
  const pixels = image.pixels;
  const lab = [];
  for (let gy = 0; gy < GRID.height; gy++) {
    for (let gx = 0; gx < GRID.width; gx++) {
      let r = 0, g = 0, b = 0, n = 0;
      for (let y = gy * OVERSAMPLE; y < (gy + 1) * OVERSAMPLE; y++) {
        for (let x = gx * OVERSAMPLE; x < (gx + 1) * OVERSAMPLE; x++) {
          const i = (y * w + x) * 4;
          // Transparent parts (Nepal's pennant) count as the white of the screen behind them.
          const a = pixels[i + 3] / 255;
          r += pixels[i] * a + 255 * (1 - a);
          g += pixels[i + 1] * a + 255 * (1 - a);
          b += pixels[i + 2] * a + 255 * (1 - a);
          n++;
        }
      }
      lab.push(labOf(r / n, g / n, b / n));
    }
  }
  return { code, lab, aspect: size.width / size.height };
}

function cell(signature, x, y, mirror) {
  const mx = mirror === 'horizontal' ? GRID.width - 1 - x : x;
  const my = mirror === 'vertical' ? GRID.height - 1 - y : y;
  return signature.lab[my * GRID.width + mx];
}

function colourDistance(a, b, mirror) {
  let sum = 0;
  for (let y = 0; y < GRID.height; y++) {
    for (let x = 0; x < GRID.width; x++) {
      const p = cell(a, x, y, 'none');
      const q = cell(b, x, y, mirror);
      sum += Math.hypot(p[0] - q[0], p[1] - q[1], p[2] - q[2]);
    }
  }
  return sum / (GRID.width * GRID.height);
}

// The distance between two flags: the mean colour difference (CIE76 ΔE) of the closer of the
// flag and its mirror images, plus the difference in proportions. Symmetric, 0 for a flag
// against itself.
export function flagDistance(a, b) {
  const colour = Math.min(colourDistance(a, b, 'none'), colourDistance(a, b, 'horizontal'),
    colourDistance(a, b, 'vertical'));
  return colour + ASPECT_WEIGHT * Math.abs(Math.log(a.aspect / b.aspect));
}

// For every country, the ids of its nearest flags, nearest first, with their distances rounded
// to one decimal (ties broken by id, so the result does not depend on the input order).
export function lookalikes(countries, count = LOOKALIKE_COUNT) {
  const signatures = countries.map((c) => ({ id: c.id, signature: flagSignature(c.code) }));
  const table = {};
  for (const a of signatures) {
    const near = signatures
      .filter((b) => b.id !== a.id)
      .map((b) => ({ id: b.id, distance: Math.round(flagDistance(a.signature, b.signature) * 10) / 10 }))
      .sort((x, y) => x.distance - y.distance || x.id - y.id)
      .slice(0, count);
    table[a.id] = near;
  }
  return table;
}

// Flags that look alike, computed from the flag drawings: every flag is rendered small, stretched
// to one grid and turned into CIELAB colours, as the eye judges colour; lib/flag-distance.mjs
// compares them by colour and by structure.
import { Resvg } from '@resvg/resvg-js';
import { GRID, nearestFlags, signatureOf } from './flag-distance.mjs';
import { flagSource, framedSvg } from './flags.mjs';
import { svgSize } from './render.mjs';

// Rendered at 4 times the grid and averaged, so that every cell holds the mean colour of its area.
const OVERSAMPLE = 4;
export const LOOKALIKE_COUNT = 6;
// Families of flags that a person sees as alike though their colours differ or stand in another
// order: the Nordic crosses, vertical tricolours of West Africa, the five stripes of Thailand and
// Costa Rica, stripes with a canton. The families' sheet shows them with their look-alikes.
export const FLAG_FAMILIES = [['dk', 'fi', 'is', 'no', 'se'], ['cm', 'sn', 'ml', 'gn'], ['th', 'cr'], ['us', 'lr', 'my']];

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

// The flag's colours on the grid (CIELAB, row by row), its regions and its aspect ratio
// (width / height).
export function flagSignature(code) {
  const { svg } = flagSource(code);
  const size = svgSize(svg);
  const w = GRID.width * OVERSAMPLE;
  const h = GRID.height * OVERSAMPLE;
  const image = new Resvg(framedSvg(code, svg, w, h, 0), { font: { loadSystemFonts: false } }).render();
  const pixels = image.pixels;
  const lab = [];
  const samples = [];
  for (let gy = 0; gy < GRID.height; gy++) {
    for (let gx = 0; gx < GRID.width; gx++) {
      let r = 0, g = 0, b = 0, n = 0;
      const cell = [];
      for (let y = gy * OVERSAMPLE; y < (gy + 1) * OVERSAMPLE; y++) {
        for (let x = gx * OVERSAMPLE; x < (gx + 1) * OVERSAMPLE; x++) {
          const i = (y * w + x) * 4;
          // Transparent parts (Nepal's pennant) count as the white of the screen behind them.
          const a = pixels[i + 3] / 255;
          const rgb = [0, 1, 2].map((k) => pixels[i + k] * a + 255 * (1 - a));
          r += rgb[0];
          g += rgb[1];
          b += rgb[2];
          n++;
          cell.push(labOf(...rgb));
        }
      }
      lab.push(labOf(r / n, g / n, b / n));
      samples.push(cell);
    }
  }
  return { code, ...signatureOf(lab, size.width / size.height, samples) };
}

// For every country, the ids of its nearest flags, nearest first, with their distances rounded
// to one decimal (ties broken by id, so the result does not depend on the input order).
export function lookalikes(countries, count = LOOKALIKE_COUNT) {
  return nearestFlags(countries.map((c) => ({ id: c.id, signature: flagSignature(c.code) })), count);
}

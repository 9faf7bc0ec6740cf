// Compares each flag with the second flag package, pixel by pixel: a flag whose colours differ much
// from the other drawing may be out of date in one of them (as Syria's was), so the pair goes on
// a sheet to be looked at.
import { readFileSync } from 'node:fs';
import { join } from 'node:path';
import { Resvg } from '@resvg/resvg-js';
import { flagSource, framedSvg } from './flags.mjs';
import { packageDir } from './sources.mjs';

// The flag stretched to a small grid, as RGB pixels.
function grid(code, svg) {
  const image = new Resvg(framedSvg(code, svg, 48, 32, 0), { font: { loadSystemFonts: false } }).render();
  return image.pixels;
}

export function otherDrawing(code) {
  return readFileSync(join(packageDir('flag-icons'), 'flags', '4x3', `${code}.svg`), 'utf8');
}

// Countries sorted by how far apart the two drawings' colour shares are (0 same, 2 disjoint).
// Countries sorted by the mean colour distance between the two drawings, pixel by pixel on a
// small grid (0 the same, 1 as far apart as black and white everywhere).
export function colourDifferences(codes) {
  return codes.map((code) => {
    const a = grid(code, flagSource(code).svg);
    const b = grid(code, otherDrawing(code));
    let sum = 0;
    for (let i = 0; i < a.length; i += 4) {
      sum += Math.hypot(a[i] - b[i], a[i + 1] - b[i + 1], a[i + 2] - b[i + 2]) / 441.7;
    }
    return { code, difference: sum / (a.length / 4) };
  }).sort((x, y) => y.difference - x.difference);
}

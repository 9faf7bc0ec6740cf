// The background of every screen: a soft sky gradient with faint waving pennants, as JPEG (the
// name the settings use). Drawn large enough to cover the tallest design of each class.
import { execFileSync } from 'node:child_process';
import { Resvg } from '@resvg/resvg-js';
import { svg } from './shapes.mjs';

export const BACKGROUND_SIZE = { width: 360, height: 640 };

function pennant(x, y, s, colour, angle) {
  return `<g transform="translate(${x} ${y}) rotate(${angle}) scale(${s})" opacity="0.09">` +
    `<rect x="-1" y="0" width="2" height="46" rx="1" fill="#27435f"/>` +
    `<path d="M1 2 C10 -2 18 6 28 2 C32 0.5 35 0 38 1 V21 C35 20 32 20.5 28 22 C18 26 10 18 1 22 Z" fill="${colour}"/></g>`;
}

export function backgroundSvg() {
  const { width, height } = BACKGROUND_SIZE;
  const flags = [
    [40, 70, 1.1, '#2f78d0', -8], [300, 120, 0.9, '#dd4437', 6], [90, 250, 0.8, '#32a852', 4], [270, 330, 1.2, '#f5bb1c', -5],
    [60, 470, 1.0, '#8458d6', 7], [250, 560, 0.85, '#f08a1c', -7], [180, 30, 0.7, '#32a852', 3], [170, 420, 0.75, '#2f78d0', -3],
  ];
  return svg(width, height,
    '<rect width="100%" height="100%" fill="url(#sky)"/>' +
    '<ellipse cx="180" cy="-40" rx="360" ry="260" fill="url(#glow)"/>' +
    flags.map((f) => pennant(...f)).join(''),
    '<linearGradient id="sky" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#f5faff"/><stop offset="1" stop-color="#dfeaf6"/></linearGradient>' +
    '<radialGradient id="glow"><stop offset="0" stop-color="#fff" stop-opacity="0.7"/><stop offset="1" stop-color="#fff" stop-opacity="0"/></radialGradient>');
}

// JPEG bytes of the background at `scale`, through cjpeg (libjpeg-turbo) from a PPM.
export function backgroundJpeg(scale) {
  const width = Math.round(BACKGROUND_SIZE.width * scale);
  const image = new Resvg(backgroundSvg(), { fitTo: { mode: 'width', value: width }, font: { loadSystemFonts: false } }).render();
  const rgb = Buffer.alloc(image.width * image.height * 3);
  const px = image.pixels;
  for (let i = 0, j = 0; i < px.length; i += 4, j += 3) {
    rgb[j] = px[i];
    rgb[j + 1] = px[i + 1];
    rgb[j + 2] = px[i + 2];
  }
  const ppm = Buffer.concat([Buffer.from(`P6\n${image.width} ${image.height}\n255\n`), rgb]);
  return execFileSync('cjpeg', ['-quality', '88', '-optimize', '-sample', '1x1'], { input: ppm, maxBuffer: 64 << 20 });
}

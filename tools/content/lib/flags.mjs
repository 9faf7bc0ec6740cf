// Country flags from the SVG flag package (real proportions), with our own drawings where the
// package is out of date, fitted into the boxes the screens show them in, with a thin border so
// that white flags stay visible on white.
import { existsSync, readFileSync } from 'node:fs';
import { join } from 'node:path';
import { CLASSES, renderSvg, svgSize } from './render.mjs';
import { TOOL_DIR, packageDir } from './sources.mjs';

// Design-point boxes: the question and card flag, and the table's small flag.
export const FLAG_BOX = { width: 240, height: 150 };
export const SMALL_FLAG_BOX = { width: 45, height: 30 };
// Flags whose outline is not a rectangle carry their own edge.
const NO_BORDER = new Set(['np']);

export function flagSource(code) {
  const own = join(TOOL_DIR, 'data', 'flags', `${code}.svg`);
  if (existsSync(own)) return { file: own, svg: readFileSync(own, 'utf8'), origin: 'own drawing' };
  const file = join(packageDir('svg-country-flags'), 'svg', `${code}.svg`);
  return { file, svg: readFileSync(file, 'utf8'), origin: 'svg-country-flags' };
}

export function fitted(box, scale, size) {
  const k = Math.min((box.width * scale) / size.width, (box.height * scale) / size.height);
  return { width: Math.max(1, Math.round(size.width * k)), height: Math.max(1, Math.round(size.height * k)) };
}

// The flag's own SVG, scaled to exactly width x height, with a border drawn inside its edge.
export function framedSvg(code, svg, width, height, borderWidth) {
  const size = svgSize(svg);
  const open = svg.match(/<svg\b[^>]*>/)[0];
  let viewBox = open.match(/viewBox="([^"]+)"/)?.[1];
  if (!viewBox) viewBox = `0 0 ${size.width} ${size.height}`;
  const attributes = open
    .replace(/\s(width|height|viewBox|preserveAspectRatio|x|y)="[^"]*"/g, '')
    .replace(/^<svg/, '')
    .replace(/\/?>$/, '');
  const inner = svg.slice(svg.indexOf(open) + open.length).replace(/<\/svg>\s*$/, '');
  const half = borderWidth / 2;
  const border = NO_BORDER.has(code) || borderWidth <= 0
    ? ''
    : `<rect x="${half}" y="${half}" width="${width - borderWidth}" height="${height - borderWidth}" fill="none" stroke="#000" stroke-opacity="0.3" stroke-width="${borderWidth}"/>`;
  return `<svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink" width="${width}" height="${height}" viewBox="0 0 ${width} ${height}">` +
    `<svg${attributes} x="0" y="0" width="${width}" height="${height}" viewBox="${viewBox}" preserveAspectRatio="none">${inner}</svg>${border}</svg>`;
}

// Every flag picture: "<class>/flags/<code>.png" and "<class>/flags/small/<code>.png".
export function* flagPictures(codes) {
  for (const code of codes) {
    const { svg } = flagSource(code);
    const size = svgSize(svg);
    for (const [cls, scale] of Object.entries(CLASSES)) {
      const border = Math.max(1, Math.floor(scale));
      for (const [folder, box] of [['flags', FLAG_BOX], ['flags/small', SMALL_FLAG_BOX]]) {
        const { width, height } = fitted(box, scale, size);
        yield { path: `${cls}/${folder}/${code}.png`, png: renderSvg(framedSvg(code, svg, width, height, border), width, height) };
      }
    }
  }
}

// Drawing helpers for the interface pictures: one friendly style for all of them (soft vertical
// gradients, a darker rim at the bottom, white glyphs with a faint shadow, round corners).

export const PALETTE = {
  blue: ['#5aa7f0', '#2f78d0', '#1f5aa6'],
  green: ['#6fd58a', '#32a852', '#217a3b'],
  red: ['#f47a6f', '#dd4437', '#a92c22'],
  yellow: ['#ffe27a', '#f5bb1c', '#c48a06'],
  orange: ['#ffb565', '#f08a1c', '#b8620a'],
  purple: ['#b58cf2', '#8458d6', '#5d38a3'],
  grey: ['#d5dbe2', '#a5afba', '#78828d'],
  cream: ['#ffffff', '#f1ede2', '#c9c1ad'],
  sky: ['#eaf5ff', '#cfe6fb', '#8fb8de'],
  gold: ['#fff1a8', '#f7c531', '#c7901a'],
};

export const CONTINENT_COLOURS = {
  Africa: 'orange', Europe: 'blue', Asia: 'red', NorthAmerica: 'purple', SouthAmerica: 'green', Australia: 'yellow',
};

let gradientId = 0;
export function resetIds() {
  gradientId = 0;
}

// A vertical gradient from the colour's light to its main tone; returns [defs, url].
export function gradient(colour, light = 0, main = 1) {
  const [a, b] = [PALETTE[colour][light], PALETTE[colour][main]];
  const id = `g${gradientId++}`;
  return [`<linearGradient id="${id}" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="${a}"/><stop offset="1" stop-color="${b}"/></linearGradient>`, `url(#${id})`];
}

export function svg(width, height, body, defs = '') {
  return `<svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink" width="${width}" height="${height}" viewBox="0 0 ${width} ${height}"><defs>${defs}</defs>${body}</svg>`;
}

// A rounded rectangle button face: rim, gradient face and a soft highlight on its upper half.
export function roundedFace(x, y, w, h, r, colour) {
  const [defs, fill] = gradient(colour);
  const rim = PALETTE[colour][2];
  const body = `<rect x="${x}" y="${y + 1.5}" width="${w}" height="${h - 1.5}" rx="${r}" fill="${rim}"/>` +
    `<rect x="${x}" y="${y}" width="${w}" height="${h - 2.5}" rx="${r}" fill="${fill}"/>` +
    `<rect x="${x + r * 0.6}" y="${y + 1.5}" width="${w - r * 1.2}" height="${(h - 2.5) * 0.42}" rx="${r * 0.8}" fill="#fff" fill-opacity="0.28"/>`;
  return [defs, body];
}

// A round button face of the given diameter at (cx, cy).
export function roundFace(cx, cy, d, colour) {
  const [defs, fill] = gradient(colour);
  const r = d / 2;
  const body = `<circle cx="${cx}" cy="${cy + 1.2}" r="${r - 0.6}" fill="${PALETTE[colour][2]}"/>` +
    `<circle cx="${cx}" cy="${cy - 0.4}" r="${r - 1.4}" fill="${fill}"/>` +
    `<ellipse cx="${cx}" cy="${cy - r * 0.42}" rx="${r * 0.62}" ry="${r * 0.34}" fill="#fff" fill-opacity="0.25"/>`;
  return [defs, body];
}

// A glyph drawn in white with a faint dark shadow under it.
export function whiteGlyph(inner) {
  return `<g transform="translate(0 0.9)" fill="#000" fill-opacity="0.18" stroke="#000" stroke-opacity="0.18">${inner}</g><g fill="#fff" stroke="#fff">${inner}</g>`;
}

export function starPoints(cx, cy, r, inner = 0.45, points = 5) {
  const p = [];
  for (let k = 0; k < points * 2; k++) {
    const a = ((-90 + (k * 180) / points) * Math.PI) / 180;
    const rr = k % 2 ? r * inner : r;
    p.push(`${(cx + rr * Math.cos(a)).toFixed(2)},${(cy + rr * Math.sin(a)).toFixed(2)}`);
  }
  return p.join(' ');
}

export function gearPath(cx, cy, r, teeth = 8) {
  const parts = [];
  const inner = r * 0.74;
  for (let k = 0; k < teeth; k++) {
    const a0 = (k / teeth) * 2 * Math.PI;
    const w = (Math.PI / teeth) * 0.55;
    const pts = [[inner, a0 - w * 1.3], [r, a0 - w * 0.8], [r, a0 + w * 0.8], [inner, a0 + w * 1.3]];
    for (const [rr, a] of pts) parts.push(`${(cx + rr * Math.cos(a)).toFixed(2)},${(cy + rr * Math.sin(a)).toFixed(2)}`);
  }
  const hole = r * 0.34;
  return `M${parts.join(' L')} Z M${cx + hole},${cy} A${hole},${hole} 0 1 0 ${cx - hole},${cy} A${hole},${hole} 0 1 0 ${cx + hole},${cy} Z`;
}

export const HEART = 'M0 6.5 C-1 5.5 -8 1 -8 -3.2 C-8 -6.2 -5.8 -8 -3.8 -8 C-2 -8 -0.7 -6.8 0 -5.6 C0.7 -6.8 2 -8 3.8 -8 C5.8 -8 8 -6.2 8 -3.2 C8 1 1 5.5 0 6.5 Z';

// A light bulb of height about 22 around (0, 0).
export function bulb(glass, outline) {
  return `<path d="M-4 5 C-4 2 -8 0 -8 -4.5 C-8 -9 -4.4 -11.5 0 -11.5 C4.4 -11.5 8 -9 8 -4.5 C8 0 4 2 4 5 Z" fill="${glass}" stroke="${outline}" stroke-width="1.1" stroke-linejoin="round"/>` +
    `<path d="M-3 -6 C-3 -8 -1.6 -9 0 -9.2" fill="none" stroke="#fff" stroke-opacity="0.8" stroke-width="1.3" stroke-linecap="round"/>` +
    `<rect x="-4.2" y="5.2" width="8.4" height="2.4" rx="1" fill="#9aa4ad" stroke="#6c757d" stroke-width="0.6"/>` +
    `<rect x="-3.6" y="7.6" width="7.2" height="2.2" rx="1" fill="#b8c0c7" stroke="#6c757d" stroke-width="0.6"/>` +
    `<path d="M-2 9.8 H2 L1 11.2 H-1 Z" fill="#6c757d"/>`;
}

// Letters drawn as strokes (the pictures carry no text), in a box of about 10 x 14 around (0, 0).
export const LETTER = {
  A: 'M-5 7 L0 -7 L5 7 M-3.1 2.2 H3.1',
  B: 'M-4 7 V-7 H0.6 C3.6 -7 3.6 -0.4 0.6 -0.4 H-4 M0.6 -0.4 C4.4 -0.4 4.4 7 0.6 7 H-4',
  C: 'M4.6 -4.4 C2.4 -8.4 -4.8 -7.4 -4.8 0 C-4.8 7.4 2.4 8.4 4.6 4.4',
};

export function check(stroke, width) {
  return `<path d="M-6 0.5 L-2 4.5 L6 -4" fill="none" stroke="${stroke}" stroke-width="${width}" stroke-linecap="round" stroke-linejoin="round"/>`;
}

export function cross(stroke, width) {
  return `<path d="M-5 -5 L5 5 M5 -5 L-5 5" fill="none" stroke="${stroke}" stroke-width="${width}" stroke-linecap="round"/>`;
}

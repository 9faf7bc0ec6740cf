// The interface pictures, drawn as SVG at their design size in points (the sd size); the screen
// classes render them at 1x, 2x and 3.5x. Sizes are even so that 3.5x stays a whole number.
import { continentPath } from './maps.mjs';
import { MODE_ICON_SUFFIXES } from './sources.mjs';
import {
  CONTINENT_COLOURS, HEART, LETTER, PALETTE, bulb, check, cross, gearPath, gradient, resetIds,
  roundFace, roundedFace, starPoints, svg, whiteGlyph,
} from './shapes.mjs';

const CONTINENT_FILES = {
  Africa: 'africa', NorthAmerica: 'north-america', SouthAmerica: 'south-america',
  Asia: 'asia', Australia: 'australia', Europe: 'europe',
};

function picture(name, width, height, draw) {
  return { name, width, height, draw };
}

function roundButton(colour, d, glyph) {
  const [defs, face] = roundFace(d / 2, d / 2, d, colour);
  return svg(d, d, face + `<g transform="translate(${d / 2} ${d / 2 - 0.4})">${whiteGlyph(glyph)}</g>`, defs);
}

function pill(w, h, colour, extra = '') {
  const [defs, face] = roundedFace(0, 0, w, h, h / 2.2, colour);
  return svg(w, h, face + extra, defs);
}

function star(size, fill, outline) {
  const c = size / 2;
  return svg(size, size, `<polygon points="${starPoints(c, c + size * 0.04, size * 0.47, 0.48)}" fill="${fill}" stroke="${outline}" stroke-width="${size * 0.06}" stroke-linejoin="round"/>` +
    `<polygon points="${starPoints(c, c + size * 0.04, size * 0.47, 0.48)}" fill="#fff" fill-opacity="0.0"/>`);
}

const backArrow = '<path d="M4 -7 L-4 0 L4 7" fill="none" stroke-width="3.4" stroke-linecap="round" stroke-linejoin="round"/>';
const speaker = '<path d="M-9 -3.5 H-5 L0.5 -8.5 V8.5 L-5 3.5 H-9 Z" stroke-width="1" stroke-linejoin="round"/>';
const waves = '<path d="M4 -4.5 C6.5 -2 6.5 2 4 4.5 M7 -8 C11.5 -3.5 11.5 3.5 7 8" fill="none" stroke-width="2.2" stroke-linecap="round"/>';

// The continent's land in a box, in the continent's colour.
function map(continent, size, { opacity = 1, outline = true } = {}) {
  const colour = PALETTE[CONTINENT_COLOURS[continent]];
  const d = continentPath(continent, size, size * 0.04);
  return `<path d="${d}" fill="${colour[1]}" fill-opacity="${opacity}" ${outline ? `stroke="${colour[2]}" stroke-width="${size / 110}" stroke-linejoin="round"` : ''}/>`;
}

function miniFlag(x, y, w, h, colours) {
  const band = h / colours.length;
  return colours.map((c, i) => `<rect x="${x}" y="${y + i * band}" width="${w}" height="${band + 0.05}" fill="${c}"/>`).join('') +
    `<rect x="${x}" y="${y}" width="${w}" height="${h}" fill="none" stroke="#000" stroke-opacity="0.35" stroke-width="0.6"/>`;
}

function tile(x, y, s, letter, colour) {
  return `<rect x="${x}" y="${y + 1}" width="${s}" height="${s}" rx="${s * 0.18}" fill="${PALETTE.cream[2]}"/>` +
    `<rect x="${x}" y="${y}" width="${s}" height="${s}" rx="${s * 0.18}" fill="#fffdf6" stroke="${PALETTE.cream[2]}" stroke-width="0.6"/>` +
    `<g transform="translate(${x + s / 2} ${y + s / 2}) scale(${s / 19})"><path d="${LETTER[letter]}" fill="none" stroke="${colour}" stroke-width="2.4" stroke-linecap="round" stroke-linejoin="round"/></g>`;
}

function badge(cx, cy, r, colour, glyph) {
  return `<circle cx="${cx}" cy="${cy}" r="${r}" fill="${PALETTE[colour][1]}" stroke="#fff" stroke-width="1.4"/><g transform="translate(${cx} ${cy}) scale(${r / 8})">${glyph}</g>`;
}

// The kind's symbol in a 56 x 56 box, in the colour `c` (main, dark).
const KIND_GLYPHS = {
  mode: (c) => [[15, 15], [29, 15], [15, 29], [29, 29]].map(([x, y], i) =>
    `<rect x="${x - 2}" y="${y - 2}" width="13" height="13" rx="3" fill="${i === 1 ? PALETTE.green[1] : '#fff'}" stroke="${i === 1 ? PALETTE.green[2] : c[2]}" stroke-width="1.6"/>`).join('') +
    `<g transform="translate(33.5 19.5) scale(0.5)">${check('#fff', 3.2)}</g>`,
  easy: (c) => tile(12, 16, 15, 'A', c[2]) + tile(29, 16, 15, 'B', c[2]) + badge(40, 36, 7, 'green', check('#fff', 2.6)),
  hard: (c) => tile(8, 18, 13, 'A', c[2]) + tile(21.5, 18, 13, 'B', c[2]) + tile(35, 18, 13, 'C', c[2]) +
    badge(42, 37, 7, 'red', '<path d="M1.5 -6 L-3.5 1 H0 L-1.5 6 L3.5 -1 H0 Z" fill="#fff"/>'),
  six: () => {
    const flags = [['#d52b1e', '#fff', '#d52b1e'], ['#000', '#dd0000', '#ffce00'], ['#0055a4', '#fff', '#ef4135'],
      ['#009246', '#fff', '#ce2b37'], ['#fff', '#d52b1e'], ['#006aa7', '#fecc00', '#006aa7']];
    return flags.map((f, i) => miniFlag(10 + (i % 3) * 12.7, 17 + Math.floor(i / 3) * 12, 10.5, 7.5, f)).join('');
  },
  time: (c) => `<rect x="25.5" y="11" width="5" height="4" rx="1" fill="${c[2]}"/><circle cx="28" cy="31" r="14" fill="#fff" stroke="${c[2]}" stroke-width="2.6"/>` +
    `<path d="M28 31 V22.5 M28 31 L34 34" stroke="${c[2]}" stroke-width="2.4" stroke-linecap="round"/><circle cx="28" cy="31" r="1.8" fill="${c[2]}"/>` +
    `<path d="M28 19 A12 12 0 0 1 39.5 27" fill="none" stroke="${PALETTE.red[1]}" stroke-width="2.4" stroke-linecap="round"/>`,
  flash: (c) => `<rect x="14" y="13" width="24" height="30" rx="3" transform="rotate(-10 26 28)" fill="#fff" stroke="${c[2]}" stroke-width="1.6"/>` +
    `<rect x="20" y="15" width="24" height="30" rx="3" transform="rotate(6 32 30)" fill="#fff" stroke="${c[2]}" stroke-width="1.6"/>` +
    `<g transform="rotate(6 32 30)">${miniFlag(25, 22, 14, 9, ['#0055a4', '#fff', '#ef4135'])}<rect x="25" y="35" width="14" height="2.2" rx="1" fill="${c[1]}"/></g>`,
  table: (c) => `<rect x="12" y="12" width="32" height="33" rx="3" fill="#fff" stroke="${c[2]}" stroke-width="1.6"/>` +
    [0, 1, 2, 3].map((i) => miniFlag(15.5, 16 + i * 7, 7, 4.6, [['#d52b1e', '#fff'], ['#000', '#dd0000', '#ffce00'], ['#009246', '#fff', '#ce2b37'], ['#006aa7', '#fecc00']][i]) +
      `<rect x="25.5" y="${17.3 + i * 7}" width="15" height="2" rx="1" fill="${c[1]}"/>`).join(''),
};

// Drawn in a 56-point box and scaled to the icon's size, 50 points: three menu tiles and their
// gaps must fit the narrowest design of the hd class (480 points at 2x).
function modeIcon(continent, kind) {
  const c = PALETTE[CONTINENT_COLOURS[continent]];
  return svg(50, 50, `<g transform="scale(${50 / 56})"><g opacity="0.3">${map(continent, 56, { outline: false })}</g>${KIND_GLYPHS[kind](c)}</g>`);
}

function languageFlag(flagSvg) {
  const d = 52;
  const inner = flagSvg.replace(/^<svg\b[^>]*>/, '').replace(/<\/svg>\s*$/, '');
  const viewBox = flagSvg.match(/viewBox="([^"]+)"/)[1].split(/[ ,]+/).map(Number);
  const [vx, vy, vw, vh] = viewBox;
  // Cover the circle: the flag's middle, as large as the circle's diameter on its short side.
  const side = Math.min(vw, vh);
  const cropX = vx + (vw - side * Math.min(vw / side, 1.25)) / 2;
  const cropW = side * Math.min(vw / side, 1.25);
  return svg(d, d, `<clipPath id="round"><circle cx="26" cy="25.5" r="22"/></clipPath>` +
    `<circle cx="26" cy="27" r="24.5" fill="#000" fill-opacity="0.18"/><circle cx="26" cy="25.5" r="24.5" fill="#fff"/>` +
    `<g clip-path="url(#round)"><svg x="1.5" y="3.5" width="49" height="44" viewBox="${cropX} ${vy} ${cropW} ${vh}" preserveAspectRatio="xMidYMid slice">${inner}</svg></g>` +
    `<circle cx="26" cy="25.5" r="22" fill="none" stroke="#000" stroke-opacity="0.25" stroke-width="0.8"/>` +
    `<ellipse cx="26" cy="14" rx="14" ry="7" fill="#fff" fill-opacity="0.18"/>`);
}

// Every interface picture. `flagSvgs(code)` gives a country flag's SVG for the language buttons.
export function uiPictures(flagSvgs, languageFlags) {
  resetIds();
  const list = [
    picture('misc/back.png', 36, 36, () => roundButton('blue', 36, backArrow)),
    picture('misc/settings.png', 36, 36, () => roundButton('blue', 36, `<path d="${gearPath(0, 0, 10.5)}" fill-rule="evenodd" stroke-width="0"/>`)),
    picture('menu/settings-circle.png', 48, 48, () => roundButton('purple', 48, `<g transform="scale(1.35)"><path d="${gearPath(0, 0, 10.5)}" fill-rule="evenodd" stroke-width="0"/></g>`)),
    picture('menu/learn.png', 48, 48, () => roundButton('green', 48, '<path d="M-8 -12 V13" fill="none" stroke-width="2.6" stroke-linecap="round"/><path d="M-7 -11 Q-1 -14 4 -11 T13 -11 V0 Q7 -3 2 0 T-7 0 Z" stroke-width="1" stroke-linejoin="round"/>')),
    picture('menu/rate.png', 48, 48, () => roundButton('orange', 48, `<polygon points="${starPoints(0, 1, 14, 0.47)}" stroke-width="1.5" stroke-linejoin="round"/>`)),
    picture('misc/light-bulb-yellow.png', 20, 26, () => svg(20, 26, `<g transform="translate(10 13.5)">${bulb(PALETTE.yellow[1], PALETTE.yellow[2])}</g>`)),
    picture('misc/prize-bulb.png', 14, 18, () => svg(14, 18, `<g transform="translate(7 9.3) scale(0.7)">${bulb(PALETTE.yellow[0], PALETTE.orange[2])}</g>`)),
    picture('misc/hp-no.png', 24, 22, () => svg(24, 22, `<g transform="translate(12 11.6) scale(1.3)"><path d="${HEART}" fill="#fff" stroke="#8a8a8a" stroke-width="1.1" stroke-linejoin="round"/><ellipse cx="-3.6" cy="-4.6" rx="2" ry="1.2" fill="#fff"/></g>`)),
    picture('misc/star.png', 16, 16, () => star(16, PALETTE.gold[1], PALETTE.gold[2])),
    picture('misc/star-empty.png', 16, 16, () => star(16, '#e9edf1', '#aab3bd')),
    picture('misc/star-big.png', 96, 96, () => {
      const [defs, fill] = gradient('gold', 0, 1);
      return svg(96, 96, `<polygon points="${starPoints(48, 52, 44, 0.48)}" fill="${PALETTE.gold[2]}"/>` +
        `<polygon points="${starPoints(48, 50, 44, 0.48)}" fill="${fill}" stroke="${PALETTE.gold[2]}" stroke-width="2" stroke-linejoin="round"/>` +
        `<polygon points="${starPoints(48, 50, 30, 0.48)}" fill="#fff" fill-opacity="0.25"/>`, defs);
    }),
    picture('misc/button-continue-long.png', 220, 40, () => pill(220, 40, 'sky')),
    picture('misc/button-continue.png', 56, 56, () => roundButton('green', 56, '<path d="M-6 -10 L11 0 L-6 10 Z" stroke-width="2" stroke-linejoin="round"/>')),
    picture('button.png', 160, 40, () => pill(160, 40, 'sky')),
    picture('menu/mode-button.png', 72, 72, () => {
      const [defs, face] = roundedFace(2, 2, 68, 68, 14, 'sky');
      return svg(72, 72, face, defs);
    }),
    picture('menu/mode-button-complete.png', 72, 72, () => {
      const [defs, face] = roundedFace(2, 2, 68, 68, 14, 'gold');
      return svg(72, 72, face + `<rect x="5" y="5" width="62" height="59" rx="11" fill="#fff" fill-opacity="0.45"/>`, defs);
    }),
    picture('settings/sound.png', 72, 72, () => roundButton('green', 72, `<g transform="scale(1.9)">${speaker}${waves}</g>`)),
    picture('settings/sound-gray.png', 72, 72, () => roundButton('grey', 72, `<g transform="scale(1.9)">${speaker}<path d="M4 -5 L12 5 M12 -5 L4 5" fill="none" stroke-width="2.2" stroke-linecap="round"/></g>`)),
    picture('settings/reset.png', 72, 72, () => roundButton('red', 72, '<g transform="scale(1.9)"><path d="M7.5 -3 A8.2 8.2 0 1 0 8 3" fill="none" stroke-width="2.6" stroke-linecap="round"/><path d="M9.5 -9 V-1.5 H2 Z" stroke-width="1" stroke-linejoin="round"/></g>')),
    picture('settings/email.png', 72, 72, () => roundButton('blue', 72, '<g transform="scale(1.9)"><rect x="-9" y="-6.5" width="18" height="13" rx="2" stroke-width="0"/></g><g transform="scale(1.9)" fill="none" stroke="#2f78d0" stroke-width="1.6" stroke-linejoin="round"><path d="M-8.3 -5.5 L0 1 L8.3 -5.5"/></g>')),
    picture('settings/Yes.png', 64, 64, () => roundButton('green', 64, `<g transform="scale(2.2)">${check('#fff', 3)}</g>`)),
    picture('settings/No.png', 64, 64, () => roundButton('red', 64, `<g transform="scale(2.1)">${cross('#fff', 3)}</g>`)),
    picture('letters/answer-box.png', 22, 26, () => {
      const [defs, face] = roundedFace(0, 0, 22, 26, 4, 'blue');
      return svg(22, 26, face, defs);
    }),
    picture('letters/keyboard.png', 40, 40, () => {
      const [defs, face] = roundedFace(1, 1, 38, 38, 7, 'cream');
      return svg(40, 40, face + '<rect x="1.4" y="1.4" width="37.2" height="35.2" rx="6.6" fill="none" stroke="#c9c1ad" stroke-width="0.8"/>', defs);
    }),
    picture('letters/new-open-button2.png', 56, 48, () => {
      const [defs, face] = roundedFace(1, 1, 54, 46, 10, 'yellow');
      return svg(56, 48, face, defs);
    }),
    picture('letters/continue-button.png', 170, 44, () => pill(170, 44, 'green')),
    picture('flashcard/card.png', 300, 230, () => svg(300, 230, '<rect x="3" y="5" width="294" height="223" rx="16" fill="#000" fill-opacity="0.12"/><rect x="2" y="2" width="296" height="222" rx="16" fill="#fff" stroke="#c6d3e0" stroke-width="1.2"/><rect x="10" y="10" width="280" height="206" rx="11" fill="none" stroke="#e3ebf3" stroke-width="1"/>')),
    picture('flashcard/card-square.png', 280, 280, () => svg(280, 280, '<rect x="3" y="5" width="274" height="273" rx="18" fill="#000" fill-opacity="0.12"/><rect x="2" y="2" width="276" height="272" rx="18" fill="#fff" stroke="#c6d3e0" stroke-width="1.2"/><rect x="10" y="10" width="260" height="256" rx="12" fill="none" stroke="#e3ebf3" stroke-width="1"/>')),
    picture('flashcard/show-answer.png', 180, 44, () => pill(180, 44, 'sky')),
    picture('flashcard/next.png', 120, 44, () => pill(120, 44, 'sky', '<path d="M16 15 L27 22 L16 29 Z M27 15 L38 22 L27 29 Z" fill="#2f78d0"/>')),
    picture('flashcard/flash-no.png', 100, 56, () => pill(100, 56, 'red', `<g transform="translate(50 26) scale(1.9)">${whiteGlyph(cross('#fff', 3))}</g>`)),
    picture('flashcard/flash-yes.png', 100, 56, () => pill(100, 56, 'green', `<g transform="translate(50 26) scale(2)">${whiteGlyph(check('#fff', 3))}</g>`)),
  ];
  for (const continent of Object.keys(CONTINENT_FILES)) {
    const file = CONTINENT_FILES[continent];
    list.push(picture(`menu/icons/${file}-map.png`, 54, 54, () => svg(54, 54, map(continent, 54))));
    for (const kind of MODE_ICON_SUFFIXES) list.push(picture(`menu/icons/${file}-${kind}.png`, 50, 50, () => modeIcon(continent, kind)));
  }
  for (const [language, code] of Object.entries(languageFlags)) {
    list.push(picture(`lang/${language}.png`, 52, 52, () => languageFlag(flagSvgs(code))));
    // The settings screen's language button, as large as the other settings buttons.
    list.push(picture(`settings/lang/${language}.png`, 72, 72, () => languageFlag(flagSvgs(code))));
  }
  return list;
}

// The flag shown for each interface language.
export const LANGUAGE_FLAGS = {
  en: 'gb', de: 'de', fr: 'fr', es: 'es', it: 'it', nl: 'nl', pt: 'br', ru: 'ru', sv: 'se', da: 'dk', nb: 'no',
  fi: 'fi', el: 'gr', pl: 'pl', cs: 'cz', sk: 'sk', hu: 'hu', ro: 'ro', uk: 'ua', tr: 'tr', ja: 'jp', zh: 'cn', ko: 'kr',
};

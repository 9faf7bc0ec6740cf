// The pipeline's checks of pictures, sounds and fonts, on the files alone (Node's zlib decodes
// the PNGs; WAV chunks are walked; font character maps are read), for check.mjs.
import { existsSync, readFileSync, readdirSync } from 'node:fs';
import { join } from 'node:path';
import { inflateSync } from 'node:zlib';
import { faceOf, fontsConf } from './fonts.mjs';
import { SHIPPED_RATE, SOUND_NAMES } from './sounds.mjs';
import { LANGUAGES, MODE_ICON_SUFFIXES, RESOURCES } from './sources.mjs';

const CLASSES = { sd: 1, hd: 2, xd: 3.5 };
const PREFIXES = ['africa', 'europe', 'asia', 'australia', 'north-america', 'south-america'];

// Every picture name the screens use.
export const PICTURE_NAMES = [
  '1.png', 'background.jpg', 'button.png',
  'misc/back.png', 'misc/settings.png', 'misc/light-bulb-yellow.png', 'misc/hp-no.png', 'misc/prize-bulb.png',
  'misc/star.png', 'misc/star-empty.png', 'misc/star-big.png', 'misc/button-continue.png', 'misc/button-continue-long.png',
  'menu/mode-button.png', 'menu/mode-button-complete.png', 'menu/rate.png', 'menu/settings-circle.png',
  'settings/sound.png', 'settings/sound-gray.png', 'settings/reset.png', 'settings/email.png', 'settings/Yes.png', 'settings/No.png',
  'letters/answer-box.png', 'letters/keyboard.png', 'letters/new-open-button2.png', 'letters/continue-button.png',
  'flashcard/card.png', 'flashcard/card-square.png', 'flashcard/show-answer.png', 'flashcard/next.png',
  'flashcard/flash-no.png', 'flashcard/flash-yes.png',
  ...PREFIXES.map((p) => `menu/icons/${p}-map.png`),
  ...PREFIXES.flatMap((p) => MODE_ICON_SUFFIXES.map((s) => `menu/icons/${p}-${s}.png`)),
  ...LANGUAGES.map((l) => `lang/${l}.png`),
  ...LANGUAGES.map((l) => `settings/lang/${l}.png`),
];
export const SOUND_FILES = SOUND_NAMES.map((name) => `${name}.wav`);

const CRC_TABLE = Array.from({ length: 256 }, (_, n) => {
  let c = n;
  for (let k = 0; k < 8; k++) c = c & 1 ? 0xedb88320 ^ (c >>> 1) : c >>> 1;
  return c >>> 0;
});
function crc32(buffer) {
  let c = 0xffffffff;
  for (const b of buffer) c = CRC_TABLE[(c ^ b) & 0xff] ^ (c >>> 8);
  return (c ^ 0xffffffff) >>> 0;
}

// Width and height of a PNG after checking every chunk's CRC and inflating its pixel data.
export function decodePng(png) {
  if (png.readUInt32BE(0) !== 0x89504e47) throw new Error('not a PNG');
  let offset = 8;
  let header = null;
  const data = [];
  for (;;) {
    const length = png.readUInt32BE(offset);
    const type = png.toString('latin1', offset + 4, offset + 8);
    const body = png.subarray(offset + 8, offset + 8 + length);
    if (crc32(png.subarray(offset + 4, offset + 8 + length)) !== png.readUInt32BE(offset + 8 + length)) throw new Error(`bad CRC in ${type}`);
    if (type === 'IHDR') header = { width: body.readUInt32BE(0), height: body.readUInt32BE(4), depth: body[8], colour: body[9] };
    if (type === 'IDAT') data.push(body);
    offset += 12 + length;
    if (type === 'IEND') break;
  }
  const channels = { 0: 1, 2: 3, 3: 1, 4: 2, 6: 4 }[header.colour];
  const rowBytes = Math.ceil((header.width * channels * header.depth) / 8) + 1;
  const pixels = inflateSync(Buffer.concat(data));
  if (pixels.length !== rowBytes * header.height) throw new Error(`pixel data of ${pixels.length} bytes, ${rowBytes * header.height} expected`);
  return { width: header.width, height: header.height };
}

// Width and height from a baseline or progressive JPEG's frame header.
export function jpegSize(jpeg) {
  if (jpeg[0] !== 0xff || jpeg[1] !== 0xd8) throw new Error('not a JPEG');
  let offset = 2;
  while (offset < jpeg.length) {
    if (jpeg[offset] !== 0xff) throw new Error('broken marker');
    const marker = jpeg[offset + 1];
    const length = jpeg.readUInt16BE(offset + 2);
    if (marker === 0xc0 || marker === 0xc1 || marker === 0xc2) return { width: jpeg.readUInt16BE(offset + 7), height: jpeg.readUInt16BE(offset + 5) };
    offset += 2 + length;
  }
  throw new Error('no frame header');
}

export function checkPictures(fail) {
  for (const name of PICTURE_NAMES) {
    const sizes = {};
    for (const cls of Object.keys(CLASSES)) {
      const path = join(RESOURCES, cls, name);
      if (!existsSync(path)) { fail(`missing ${cls}/${name}`); continue; }
      try {
        sizes[cls] = name.endsWith('.jpg') ? jpegSize(readFileSync(path)) : decodePng(readFileSync(path));
      } catch (e) {
        fail(`${cls}/${name}: ${e.message}`);
      }
    }
    if (!sizes.sd || !sizes.hd || !sizes.xd) continue;
    for (const cls of ['hd', 'xd']) {
      // The white pixel is stretched by sizes in points, so it stays one pixel in every class.
      const scale = name === '1.png' ? 1 : CLASSES[cls];
      for (const axis of ['width', 'height']) {
        if (Math.abs(sizes[cls][axis] - sizes.sd[axis] * scale) > 1) fail(`${cls}/${name}: ${axis} ${sizes[cls][axis]}, sd has ${sizes.sd[axis]} (x${scale})`);
      }
    }
    if (name === '1.png' && (sizes.sd.width !== 1 || sizes.sd.height !== 1)) fail('1.png is not one pixel');
  }
}

// The PCM of a WAV file, as SDL's own loader reads it: the RIFF chunks walked, the format chunk
// and the samples. Throws on anything but 16-bit integer PCM.
export function wavSamples(wav) {
  if (wav.length < 12 || wav.toString('latin1', 0, 4) !== 'RIFF' || wav.toString('latin1', 8, 12) !== 'WAVE') throw new Error('not a RIFF WAVE file');
  if (wav.readUInt32LE(4) !== wav.length - 8) throw new Error(`RIFF size ${wav.readUInt32LE(4)} for ${wav.length - 8} bytes`);
  let format = null;
  let data = null;
  for (let offset = 12; offset + 8 <= wav.length;) {
    const id = wav.toString('latin1', offset, offset + 4);
    const size = wav.readUInt32LE(offset + 4);
    if (offset + 8 + size > wav.length) throw new Error(`chunk '${id}' runs past the end`);
    if (id === 'fmt ') {
      format = { tag: wav.readUInt16LE(offset + 8), channels: wav.readUInt16LE(offset + 10), rate: wav.readUInt32LE(offset + 12), bits: wav.readUInt16LE(offset + 22) };
    } else if (id === 'data') {
      data = wav.subarray(offset + 8, offset + 8 + size);
    }
    offset += 8 + size + (size & 1);
  }
  if (!format || !data) throw new Error('no format or no data chunk');
  if (format.tag !== 1 || format.bits !== 16) throw new Error(`format ${format.tag}, ${format.bits} bits: not 16-bit PCM`);
  if (data.length % (2 * format.channels) !== 0) throw new Error('data is not whole frames');
  const samples = new Int16Array(data.length / 2);
  for (let i = 0; i < samples.length; i++) samples[i] = data.readInt16LE(2 * i);
  return { ...format, frames: samples.length / format.channels, samples };
}

export function checkSounds(fail) {
  for (const name of SOUND_FILES) {
    const path = join(RESOURCES, 'sound', name);
    if (!existsSync(path)) { fail(`missing sound/${name}`); continue; }
    try {
      const { channels, rate, frames, samples } = wavSamples(readFileSync(path));
      if (channels !== 1 || rate !== SHIPPED_RATE) fail(`sound/${name}: ${channels} channels at ${rate} Hz, not mono at ${SHIPPED_RATE} Hz`);
      const seconds = frames / rate;
      if (seconds < 0.05 || seconds > 2) fail(`sound/${name}: ${seconds.toFixed(2)} s long`);
      // Audible and unclipped: the loudness step keeps every peak below -1 dBFS.
      const peak = samples.reduce((m, v) => Math.max(m, Math.abs(v)), 0) / 32768;
      if (peak < 0.1 || peak > 0.9) fail(`sound/${name}: peak ${peak.toFixed(3)} of full scale`);
    } catch (e) {
      fail(`sound/${name}: ${e.message}`);
    }
  }
}

// The code points a TrueType font maps (cmap formats 4 and 12).
export function fontCharacters(ttf) {
  const tables = ttf.readUInt16BE(4);
  let cmap = -1;
  for (let i = 0; i < tables; i++) {
    const entry = 12 + i * 16;
    if (ttf.toString('latin1', entry, entry + 4) === 'cmap') cmap = ttf.readUInt32BE(entry + 8);
  }
  if (cmap < 0) throw new Error('no cmap');
  const chars = new Set();
  const subtables = ttf.readUInt16BE(cmap + 2);
  for (let i = 0; i < subtables; i++) {
    const at = cmap + ttf.readUInt32BE(cmap + 4 + i * 8 + 4);
    const format = ttf.readUInt16BE(at);
    if (format === 4) {
      const segments = ttf.readUInt16BE(at + 6) / 2;
      const ends = at + 14;
      const starts = ends + segments * 2 + 2;
      const deltas = starts + segments * 2;
      const offsets = deltas + segments * 2;
      for (let s = 0; s < segments; s++) {
        const end = ttf.readUInt16BE(ends + s * 2);
        const start = ttf.readUInt16BE(starts + s * 2);
        const delta = ttf.readInt16BE(deltas + s * 2);
        const rangeOffset = ttf.readUInt16BE(offsets + s * 2);
        for (let c = start; c <= end && c !== 0xffff; c++) {
          let glyph;
          if (rangeOffset === 0) glyph = (c + delta) & 0xffff;
          else {
            const g = ttf.readUInt16BE(offsets + s * 2 + rangeOffset + (c - start) * 2);
            glyph = g === 0 ? 0 : (g + delta) & 0xffff;
          }
          if (glyph !== 0) chars.add(c);
        }
      }
    } else if (format === 12) {
      const groups = ttf.readUInt32BE(at + 12);
      for (let g = 0; g < groups; g++) {
        const start = ttf.readUInt32BE(at + 16 + g * 12);
        const end = ttf.readUInt32BE(at + 20 + g * 12);
        for (let c = start; c <= end; c++) chars.add(c);
      }
    }
  }
  return chars;
}

// Every language is drawn in one face (lib/fonts.mjs): that face must hold its whole alphabet
// (CLDR's letters, from alphabets.json) and every character of its string tables, so that no
// letter of a label falls back to another face of another weight.
export function checkFonts(fail, texts, alphabets) {
  const dir = join(RESOURCES, 'sd', 'fonts');
  const sort = join(dir, 'FontAwesomeReduced.ttf');
  if (!existsSync(sort)) { fail('missing sd/fonts/FontAwesomeReduced.ttf'); return; }
  const icons = fontCharacters(readFileSync(sort));
  for (const c of [0xf0d8, 0xf0d7, 0xf0dc, 0xf00c, 0xf00d]) if (!icons.has(c)) fail(`FontAwesomeReduced.ttf lacks U+${c.toString(16).toUpperCase()}`);
  const conf = join(dir, 'fonts.conf');
  if (!existsSync(conf)) fail('missing sd/fonts/fonts.conf');
  else if (readFileSync(conf, 'utf8') !== fontsConf()) fail('sd/fonts/fonts.conf does not map the languages to the faces of lib/fonts.mjs');
  const faces = new Map();
  for (const [language, text] of Object.entries(texts)) {
    const { file } = faceOf(language);
    if (!existsSync(join(dir, file))) { fail(`${language}: its face ${file} is missing`); continue; }
    if (!faces.has(file)) faces.set(file, fontCharacters(readFileSync(join(dir, file))));
    if (typeof alphabets[language] !== 'string') fail(`${language}: no alphabet in alphabets.json`);
    const wanted = [...new Set([...text, ...(alphabets[language] ?? '')])];
    const missing = wanted.filter((ch) => ch.codePointAt(0) >= 32 && !faces.get(file).has(ch.codePointAt(0)));
    if (missing.length) fail(`${language}: ${file} lacks ${missing.slice(0, 10).join(' ')}${missing.length > 10 ? ' …' : ''}`);
  }
}

// Regenerates every file under resources/ from the sources: `node build.mjs` (or `npm run build`).
// Steps can be picked by name: `node build.mjs data flags`.
import { mkdirSync, mkdtempSync, readFileSync, readdirSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { dirname, join } from 'node:path';
import { loadCountries } from './lib/countries.mjs';
import { databases, stringTables } from './lib/data.mjs';
import { RESOURCES, TOOL_DIR, cldrExemplars } from './lib/sources.mjs';
import { rewriteReport } from './lib/report.mjs';
import { flagPictures } from './lib/flags.mjs';
import { colourDifferences, otherDrawing } from './lib/compare.mjs';
import { contactSheet } from './lib/sheets.mjs';
import { CONTINENTS } from './lib/sources.mjs';
import { licenceFiles } from './lib/licenses.mjs';
import { desktopFiles } from './lib/desktop.mjs';
import { REPO_DIR } from './lib/sources.mjs';
import { LANGUAGE_FLAGS, uiPictures } from './lib/ui.mjs';
import { flagSource, framedSvg } from './lib/flags.mjs';
import { CLASSES, renderSvg } from './lib/render.mjs';
import { backgroundJpeg } from './lib/background.mjs';
import { synthesiseSounds } from './lib/sounds.mjs';
import { FONT_SOURCES, buildFonts, exemplarAlphabet } from './lib/fonts.mjs';
import { LANGUAGES } from './lib/sources.mjs';
import { FLAG_FAMILIES, lookalikes } from './lib/lookalikes.mjs';
import { toPlist } from './lib/plist.mjs';

// Contact sheets are for looking at, not for the game: they go to out/, which git ignores.
const SHEETS = join(TOOL_DIR, 'out', 'sheets');

function pngSize(png) {
  return { width: png.readUInt32BE(16), height: png.readUInt32BE(20) };
}

function writeSheet(name, png) {
  mkdirSync(SHEETS, { recursive: true });
  writeFileSync(join(SHEETS, name), png);
}

// `--verify` builds into a temporary folder and compares it with resources/, file by file.
const verify = process.argv.includes('--verify');
const outputRoot = verify ? mkdtempSync(join(tmpdir(), 'vexilla-resources-')) : RESOURCES;

const desktopDifferences = [];

export function writeResource(relative, content) {
  const path = join(outputRoot, relative);
  mkdirSync(dirname(path), { recursive: true });
  writeFileSync(path, content);
}

const steps = {
  async data({ countries, rewrites }) {
    const files = { ...databases(countries), ...stringTables(countries) };
    for (const [name, content] of Object.entries(files)) writeResource(join('sd', name), content);
    if (!verify) writeFileSync(join(TOOL_DIR, 'name-rewrites.md'), rewriteReport(rewrites));
    console.log(`data: ${Object.keys(files).length} files`);
  },
  async flags({ countries }) {
    const byCode = new Map(countries.map((c) => [c.code, c]));
    const sheetItems = {};
    let n = 0;
    for (const { path, png } of flagPictures(countries.map((c) => c.code))) {
      writeResource(path, png);
      n++;
      const m = path.match(/^hd\/flags\/(\w+)\.png$/);
      if (m) {
        const c = byCode.get(m[1]);
        const { width, height } = pngSize(png);
        (sheetItems[c.continent] ??= []).push({ label: `${c.code} ${c.names.en}`, png, width: width / 2, height: height / 2 });
      }
    }
    for (const continent of CONTINENTS) {
      const items = sheetItems[continent].sort((a, b) => a.label.slice(3).localeCompare(b.label.slice(3), 'en'));
      writeSheet(`flags-${continent}.png`, contactSheet(`${continent}: ${items.length} flags (hd, shown at 1x)`, items));
    }
    console.log(`flags: ${n} pictures, sheets in ${SHEETS}`);
  },
  async lookalikes({ countries }) {
    const table = lookalikes(countries);
    writeResource('sd/data/lookalikes.plist', toPlist(Object.fromEntries(
      Object.entries(table).map(([id, near]) => [id, near.map((n) => ({ id: n.id, distance: n.distance }))]))));
    // A sheet per continent: each flag, then its look-alikes nearest first.
    const byId = new Map(countries.map((c) => [c.id, c]));
    const picture = (c) => {
      const { svg } = flagSource(c.code);
      const png = renderSvg(framedSvg(c.code, svg, 96, 64, 1), 96, 64);
      return { png, width: 96, height: 64 };
    };
    const rowsOf = (flags) => flags.flatMap((c) => [
      { label: `${c.code.toUpperCase()} ${c.names.en}`.slice(0, 22), ...picture(c) },
      ...table[c.id].map((n) => ({ label: `${byId.get(n.id).code} ${n.distance}`, ...picture(byId.get(n.id)) }))]);
    const title = `each flag, then its ${table[countries[0].id].length} look-alikes`;
    for (const continent of CONTINENTS) {
      const flags = countries.filter((x) => x.continent === continent).sort((a, b) => a.names.en.localeCompare(b.names.en, 'en'));
      writeSheet(`lookalikes-${continent}.png`, contactSheet(`${continent}: ${title}`, rowsOf(flags), { columns: 7, cell: 130, cellHeight: 96 }));
    }
    // Families a person groups at once, whatever their colours: they should find each other.
    const byCode = new Map(countries.map((c) => [c.code, c]));
    const families = FLAG_FAMILIES.flat().map((code) => byCode.get(code));
    writeSheet('lookalikes-families.png', contactSheet(`families: ${title}`, rowsOf(families), { columns: 7, cell: 130, cellHeight: 96 }));
    console.log(`lookalikes: ${countries.length} flags, sheets in ${SHEETS}`);
  },
  async ui() {
    const flagSvg = (code) => framedSvg(code, flagSource(code).svg, 300, 200, 0);
    const pictures = uiPictures(flagSvg, LANGUAGE_FLAGS);
    const items = [];
    for (const p of pictures) {
      const source = p.draw();
      for (const [cls, scale] of Object.entries(CLASSES)) {
        const png = renderSvg(source, p.width * scale, p.height * scale);
        writeResource(`${cls}/${p.name}`, png);
        if (cls === 'hd') items.push({ label: p.name.replace(/^.*\//, ''), png, width: p.width * 1.5, height: p.height * 1.5 });
      }
    }
    // A plain white pixel that screens stretch and tint into lines and rectangles: one pixel in
    // every class, since they scale it by sizes in points.
    const white = renderSvg('<svg xmlns="http://www.w3.org/2000/svg" width="1" height="1"><rect width="1" height="1" fill="#fff"/></svg>', 1, 1);
    for (const [cls, scale] of Object.entries(CLASSES)) {
      writeResource(`${cls}/1.png`, white);
      writeResource(`${cls}/background.jpg`, backgroundJpeg(scale));
    }
    writeSheet('ui.png', contactSheet(`${pictures.length} interface pictures (hd, shown at 0.75x)`, items, { columns: 8, cell: 200, cellHeight: 150, background: '#eef3f8' }));
    console.log(`ui: ${pictures.length + 2} pictures per class`);
  },
  async sounds() {
    const sounds = synthesiseSounds();
    for (const [name, wav] of Object.entries(sounds)) writeResource(`sound/${name}`, wav);
    console.log(`sounds: ${Object.keys(sounds).join(', ')}`);
  },
  async fonts({ countries }) {
    const tables = stringTables(countries);
    // Each language's alphabet goes into its face with its texts, and into alphabets.json, which
    // the checks read (they need no CLDR package).
    const alphabets = Object.fromEntries(LANGUAGES.map((l) => [l, exemplarAlphabet(l, cldrExemplars(l))]));
    if (!verify) writeFileSync(join(TOOL_DIR, 'alphabets.json'), `${JSON.stringify(alphabets, null, 1)}\n`);
    const texts = Object.fromEntries(LANGUAGES.map((l) => [l, tables[`localization/${l}.strings`] + tables[`localization/${l}-var.strings`] + alphabets[l]]));
    const fonts = buildFonts(texts);
    for (const [name, bytes] of Object.entries(fonts)) writeResource(`sd/fonts/${name}`, bytes);
    console.log(`fonts: ${Object.keys(fonts).join(', ')}`);
  },
  async licences() {
    const files = licenceFiles(FONT_SOURCES);
    for (const [name, text] of Object.entries(files)) writeResource(name, text);
    console.log(`licences: ${Object.keys(files).join(', ')}`);
  },
  // Outside resources/: the desktop files are build inputs of the program's install.
  async desktop() {
    const folder = join(REPO_DIR, 'host', 'desktop', 'dist');
    for (const [name, text] of Object.entries(desktopFiles())) {
      const path = join(folder, name);
      if (!verify) writeFileSync(path, text);
      else if (readFileSync(path, 'utf8') !== text) desktopDifferences.push(`host/desktop/dist/${name}`);
    }
    console.log(`desktop: ${Object.keys(desktopFiles()).join(', ')}`);
  },
  async compare({ countries }) {
    const differences = colourDifferences(countries.map((c) => c.code)).slice(0, 24);
    const items = [];
    for (const { code, difference } of differences) {
      for (const [who, svg] of [['ours', null], ['flag-icons', otherDrawing(code)]]) {
        const picture = svg ?? (await import('./lib/flags.mjs')).flagSource(code).svg;
        const { renderSvg, svgSize } = await import('./lib/render.mjs');
        const { framedSvg } = await import('./lib/flags.mjs');
        const size = svgSize(picture);
        const w = 150;
        const h = Math.round((150 * size.height) / size.width);
        items.push({ label: `${code} ${who} ${difference.toFixed(2)}`, png: renderSvg(framedSvg(code, picture, w, h, 1), w, h), width: w, height: h });
      }
    }
    writeSheet('flags-compare.png', contactSheet('Largest differences to the second flag package', items, { columns: 8, cell: 170, cellHeight: 150 }));
    console.log('compare: sheet of the 24 largest differences written');
  },
};

const wanted = process.argv.slice(2).filter((a) => !a.startsWith('--'));
const context = loadCountries();
const counts = {};
for (const c of context.countries) counts[c.continent] = (counts[c.continent] ?? 0) + 1;
console.log('countries per continent:', Object.entries(counts).map(([k, v]) => `${k} ${v}`).join(', '), `(total ${context.countries.length})`);
for (const [name, step] of Object.entries(steps)) {
  if (wanted.length === 0 || wanted.includes(name)) await step(context);
}

function filesUnder(root, prefix = '') {
  return readdirSync(join(root, prefix), { withFileTypes: true }).flatMap((e) =>
    e.isDirectory() ? filesUnder(root, join(prefix, e.name)) : [join(prefix, e.name)]);
}

if (verify) {
  const built = new Set(filesUnder(outputRoot));
  const committed = new Set(filesUnder(RESOURCES));
  const differences = desktopDifferences.map((f) => `differs: ${f}`);
  for (const f of built) {
    if (!committed.has(f)) differences.push(`new: ${f}`);
    else if (!readFileSync(join(outputRoot, f)).equals(readFileSync(join(RESOURCES, f)))) differences.push(`differs: ${f}`);
  }
  if (wanted.length === 0) for (const f of committed) if (!built.has(f)) differences.push(`no longer built: ${f}`);
  rmSync(outputRoot, { recursive: true, force: true });
  for (const d of differences) console.log(d);
  console.log(differences.length === 0 ? 'verify: resources/ is exactly what the sources give' : `verify: ${differences.length} differences`);
  process.exit(differences.length === 0 ? 0 : 1);
}

// The pipeline's own checks over the committed resources/ (no npm package needed, so that
// ./test.sh can run it wherever Node is installed): `node check.mjs`. Prints one line per group
// and a closing "N passed, N failed" line; exits non-zero when anything is wrong.
import { existsSync, readFileSync, readdirSync } from 'node:fs';
import { join } from 'node:path';
import { CONTINENTS, LANGUAGES, RESOURCES, TOOL_DIR, readJson } from './lib/sources.mjs';
import { EXPECTED_COUNTS } from './lib/countries.mjs';
import { isTileLetter, spellingProblem, upperString } from './lib/letters.mjs';
import { parsePlist } from './lib/plist.mjs';
import { parseStrings } from './lib/strings.mjs';
import { checkFonts, checkPictures, checkSounds } from './lib/checks-media.mjs';
import { desktopFiles } from './lib/desktop.mjs';
import { REPO_DIR } from './lib/sources.mjs';
import { GRID, flagDistance, nearestFlags, signatureOf, structureDistance } from './lib/flag-distance.mjs';

const DATABASES = { Africa: 'africa', NorthAmerica: 'northamerica', SouthAmerica: 'southamerica', Asia: 'asia', Australia: 'australia', Europe: 'europe' };
const CLASSES = { sd: 1, hd: 2, xd: 3.5 };

let passed = 0;
let failed = 0;
function group(name, fn) {
  const problems = [];
  try {
    fn((message) => problems.push(message));
  } catch (e) {
    problems.push(`threw: ${e.stack}`);
  }
  if (problems.length === 0) {
    passed++;
    console.log(`ok    ${name}`);
  } else {
    failed++;
    console.log(`FAIL  ${name}`);
    for (const p of problems.slice(0, 40)) console.log(`      ${p}`);
    if (problems.length > 40) console.log(`      ... and ${problems.length - 40} more`);
  }
}

const sd = (p) => join(RESOURCES, 'sd', p);

function pngSize(png) {
  if (png.readUInt32BE(0) !== 0x89504e47 || png.toString('latin1', 12, 16) !== 'IHDR') throw new Error('not a PNG');
  return { width: png.readUInt32BE(16), height: png.readUInt32BE(20) };
}
const stable = readJson(join(TOOL_DIR, 'data', 'countries.json')).countries;
const stableById = new Map(stable.map((c) => [c.id, c]));
const tables = {};
const databases = {};
const japanese = readJson(join(TOOL_DIR, 'data', 'ja-readings.json')).readings;

group('string tables parse and round-trip', (fail) => {
  for (const language of LANGUAGES) {
    for (const suffix of ['', '-var']) {
      const file = sd(`localization/${language}${suffix}.strings`);
      if (!existsSync(file)) { fail(`missing ${file}`); continue; }
      const text = readFileSync(file, 'utf8');
      const table = parseStrings(text);
      const lines = text.split('\n').filter((l) => l.startsWith('"'));
      if (lines.length !== Object.keys(table).length) fail(`${language}${suffix}: ${lines.length} entry lines but ${Object.keys(table).length} keys read`);
      tables[`${language}${suffix}`] = table;
    }
  }
});

group('every key in every language, with the placeholders of English', (fail) => {
  for (const suffix of ['', '-var']) {
    const english = tables[`en${suffix}`];
    for (const language of LANGUAGES) {
      const table = tables[`${language}${suffix}`];
      if (!table) continue;
      for (const key of Object.keys(english)) {
        if (!(key in table)) { fail(`${language}${suffix} lacks "${key}"`); continue; }
        const want = (english[key].match(/%[-+ #0-9.]*[a-z]/g) ?? []).join(' ');
        const have = (table[key].match(/%[-+ #0-9.]*[a-z]/g) ?? []).join(' ');
        if (want !== have) fail(`${language} "${key}": placeholders "${have}", English has "${want}"`);
        if (table[key].trim() === '') fail(`${language} "${key}" is empty`);
      }
      for (const key of Object.keys(table)) if (!(key in english)) fail(`${language}${suffix} has "${key}", English has not`);
    }
  }
});

group('interface and content tables share no key (the content file would override)', (fail) => {
  for (const language of LANGUAGES) {
    const variant = tables[`${language}-var`] ?? {};
    for (const key of Object.keys(tables[language] ?? {})) if (key in variant) fail(`${language}: "${key}" in both files`);
  }
});

group('the menu entry and the AppStream data hold the string tables\' texts (node build.mjs desktop)', (fail) => {
  for (const [name, text] of Object.entries(desktopFiles())) {
    const path = join(REPO_DIR, 'host', 'desktop', 'dist', name);
    if (!existsSync(path) || readFileSync(path, 'utf8') !== text) fail(`host/desktop/dist/${name} is not what the string tables give`);
  }
});

group('the keys the screens localize exist', (fail) => {
  const keys = ['Settings', 'Rate', 'Feedback', 'Reset Progress', 'Best %d', 'Progress %d', '%d/%d', '%d XP to open',
    'Multiple', 'Easy', 'Sequential', 'Hard', 'Time', 'Flashcards', 'Table', ...CONTINENTS.map((c) => `${c}-mode`),
    'Result: ', 'Best: ', 'Need %d answers to get a star', 'Continue', 'Watch video ad', 'Try Again', 'Main Menu',
    'Well done!', 'Try other levels', 'Show an Answer', 'Next', 'OPEN', 'Info', 'Sound', 'Language',
    'Contact the Author', 'email-subject', 'email-subject-android', 'email-subject-linux', 'desktop-comment', 'desktop-summary',
    'desktop-description-modes', 'desktop-description-progress %d', 'email-text', 'Do you want to reset all progress?',
    'Country-header', 'Flag-header'];
  for (const key of keys) if (!(key in (tables.en ?? {}))) fail(`en.strings lacks "${key}"`);
  for (const key of ['game-name', 'letters']) if (!(key in (tables['en-var'] ?? {}))) fail(`en-var.strings lacks "${key}"`);
});

group('databases parse, ids are unique and match the stable table', (fail) => {
  const seen = new Map();
  for (const continent of CONTINENTS) {
    const file = sd(`data/${DATABASES[continent]}.plist`);
    const root = parsePlist(readFileSync(file, 'utf8'));
    if (!Array.isArray(root) || root.length === 0) { fail(`${file}: not a non-empty array`); continue; }
    databases[continent] = root;
    for (const record of root) {
      const id = record.id?.integer;
      if (!Number.isInteger(id) || id < 0) { fail(`${continent}: record without an integer id: ${JSON.stringify(record)}`); continue; }
      if (seen.has(id)) fail(`id ${id} in ${continent} and in ${seen.get(id)}`);
      seen.set(id, continent);
      const code = stableById.get(id)?.code;
      if (!code) { fail(`${continent}: id ${id} is not in data/countries.json`); continue; }
      for (const field of ['name', 'picture', 'flag-small', 'wiki']) if (typeof record[field] !== 'string' || !record[field]) fail(`${continent} id ${id}: no text "${field}"`);
      if (record.picture !== `\\image{flags/${code}.png}`) fail(`id ${id} (${code}): picture ${record.picture}`);
      if (record['flag-small'] !== `\\image{flags/small/${code}.png}`) fail(`id ${id} (${code}): flag-small ${record['flag-small']}`);
    }
    if (root.length !== EXPECTED_COUNTS[continent]) fail(`${continent}: ${root.length} countries, the rule table says ${EXPECTED_COUNTS[continent]}`);
  }
  for (const c of stable) if (!seen.has(c.id)) fail(`${c.code} (id ${c.id}) is in no database`);
  const ids = stable.map((c) => c.id);
  if (new Set(ids).size !== ids.length) fail('data/countries.json repeats an id');
});

group('every name, wiki key and picture of the databases resolves', (fail) => {
  for (const [continent, records] of Object.entries(databases)) {
    for (const record of records) {
      for (const language of LANGUAGES) {
        const table = tables[`${language}-var`] ?? {};
        if (!(record.name in table)) fail(`${language}: no name for "${record.name}"`);
        if (!(`${record.wiki}-wiki` in table)) fail(`${language}: no "${record.wiki}-wiki"`);
      }
      for (const field of ['picture', 'flag-small']) {
        const file = record[field].match(/^\\image\{(.+)\}$/)?.[1];
        const sizes = {};
        for (const cls of Object.keys(CLASSES)) {
          const path = join(RESOURCES, cls, file);
          if (!existsSync(path)) { fail(`${continent} ${record.name}: missing ${cls}/${file}`); continue; }
          sizes[cls] = pngSize(readFileSync(path));
        }
        if (sizes.sd && sizes.hd && sizes.xd) {
          for (const cls of ['hd', 'xd']) {
            for (const axis of ['width', 'height']) {
              const want = sizes.sd[axis] * CLASSES[cls];
              if (Math.abs(sizes[cls][axis] - want) > CLASSES[cls]) fail(`${cls}/${file}: ${axis} ${sizes[cls][axis]}, about ${want} expected`);
            }
          }
        }
      }
    }
  }
});

group('every name can be spelt with letter tiles in every language', (fail) => {
  for (const records of Object.values(databases)) {
    for (const record of records) {
      for (const language of LANGUAGES) {
        const name = tables[`${language}-var`]?.[record.name];
        if (name === undefined) continue;
        const problem = spellingProblem(name, language);
        if (problem) fail(`${language} "${name}": ${problem}`);
      }
    }
  }
});

group('every alphabet holds tile letters only, and every letter that the names need', (fail) => {
  for (const language of LANGUAGES) {
    const letters = [...(tables[`${language}-var`]?.letters ?? '')];
    if (letters.length === 0) fail(`${language}: empty alphabet`);
    for (const l of letters) if (!isTileLetter(l, language)) fail(`${language}: "${l}" cannot stand on a tile`);
    if (new Set(letters).size !== letters.length) fail(`${language}: the alphabet repeats letters`);
    if (new Set(letters.map((l) => upperString(l, language))).size !== letters.length) fail(`${language}: two letters of the alphabet show the same tile`);
    // A letter of the names that no decoy tile can show would give itself away: tiles show
    // capitals, and plain Latin letters and every letter of the other scripts must be among the
    // capitals of the alphabet.
    const decoys = new Set(letters.map((l) => upperString(l, language)));
    const lacking = new Set();
    for (const records of Object.values(databases)) {
      for (const record of records) {
        for (const l of tables[`${language}-var`]?.[record.name] ?? '') {
          const tile = upperString(l, language);
          if (!isTileLetter(l, language) || decoys.has(tile)) continue;
          if (/^[A-Z]$/.test(tile) || !/\p{Script=Latin}/u.test(tile)) lacking.add(tile);
        }
      }
    }
    if (lacking.size > 0) fail(`${language}: the names use ${[...lacking].join(' ')}, which the alphabet lacks`);
  }
});

group('table orders are permutations sorted by each language\'s collation', (fail) => {
  for (const continent of CONTINENTS) {
    const file = sd(`data/${DATABASES[continent]}_table.plist`);
    const root = parsePlist(readFileSync(file, 'utf8'));
    const records = databases[continent] ?? [];
    const ids = records.map((r) => r.id.integer).sort((a, b) => a - b).join(',');
    const orders = root.name;
    if (!orders || typeof orders !== 'object') { fail(`${file}: no "name" column`); continue; }
    if (Object.keys(root).some((k) => k !== 'name')) fail(`${file}: columns other than "name": ${Object.keys(root)}`);
    for (const language of ['default', ...LANGUAGES]) {
      const text = orders[language];
      if (typeof text !== 'string') { fail(`${continent}: no order for ${language}`); continue; }
      const order = text.split(',').map(Number);
      if ([...order].sort((a, b) => a - b).join(',') !== ids) { fail(`${continent} ${language}: not a permutation of the ids`); continue; }
      const lang = language === 'default' ? 'en' : language;
      const readings = lang === 'ja' ? japanese : {};
      const names = new Map(records.map((r) => [r.id.integer, readings[stableById.get(r.id.integer)?.code] ?? tables[`${lang}-var`]?.[r.name] ?? r.name]));
      const compare = new Intl.Collator(lang, { usage: 'sort', sensitivity: 'variant' }).compare;
      for (let i = 1; i < order.length; i++) {
        const c = compare(names.get(order[i - 1]), names.get(order[i]));
        if (c > 0 || (c === 0 && order[i - 1] > order[i])) fail(`${continent} ${language}: "${names.get(order[i - 1])}" before "${names.get(order[i])}"`);
      }
    }
  }
});

// Made-up flags on the look-alike grid: layouts filled with colours (CIELAB).
const COLOURS = { red: [53, 80, 67], white: [100, 0, 0], blue: [30, 68, -112], green: [46, -52, 50], yellow: [97, -21, 94], black: [0, 0, 0] };
const LAYOUTS = {
  cross: (x, y) => (x >= 7 && x <= 9) || (y >= 7 && y <= 8) ? 1 : 0,
  vertical: (x) => Math.floor(x / 8),
  horizontal: (x, y) => Math.floor(y / (GRID.height / 3)),
  canton: (x, y) => x < 10 && y < 8 ? 2 : (y % 4 < 2 ? 0 : 1),
  disc: (x, y) => Math.hypot(x - 11.5, y - 7.5) < 5 ? 1 : 0,
  band: (x, y) => y >= 5 && y < 11 ? 1 : 0,
};
function madeUpFlag(layout, colours, { mirror = false } = {}) {
  const lab = [];
  for (let y = 0; y < GRID.height; y++) {
    for (let x = 0; x < GRID.width; x++) lab.push(COLOURS[colours[LAYOUTS[layout](mirror ? GRID.width - 1 - x : x, y)]]);
  }
  return signatureOf(lab, 1.5);
}
group('look-alikes by structure: a flag\'s colour-swapped copy is nearer than other layouts in its colours, a mirror image looks the same, a layout is alike in any colours', (fail) => {
  const palettes = [['red', 'white', 'blue'], ['green', 'yellow', 'red'], ['blue', 'yellow', 'white'], ['black', 'red', 'yellow']];
  for (const [p, colours] of palettes.entries()) {
    // Every layout in the same colours, and each with its first two colours exchanged.
    const [a, b, ...rest] = colours;
    const flags = Object.keys(LAYOUTS).flatMap((layout, i) => [
      { id: 2 * i + 1, name: layout, signature: madeUpFlag(layout, colours) },
      { id: 2 * i + 2, name: `${layout} swapped`, signature: madeUpFlag(layout, [b, a, ...rest]) }]);
    const table = nearestFlags(flags, 1);
    for (const f of flags.filter((g) => g.id % 2 === 1)) {
      const nearest = flags.find((g) => g.id === table[f.id][0].id).name;
      if (nearest !== `${f.name} swapped`) fail(`${f.name} in palette ${p}: nearest is ${nearest}, not its colour-swapped copy`);
    }
  }
  for (const layout of Object.keys(LAYOUTS)) {
    for (const colours of palettes) {
      const d = flagDistance(madeUpFlag(layout, colours), madeUpFlag(layout, colours, { mirror: true }));
      if (d > 1e-9) fail(`${layout} in ${colours}: ${d} from its mirror image`);
    }
    const s = structureDistance(madeUpFlag(layout, palettes[0]), madeUpFlag(layout, palettes[3]));
    if (s > 1e-9) fail(`${layout}: structure ${s} apart in other colours`);
  }
  const across = structureDistance(madeUpFlag('vertical', palettes[0]), madeUpFlag('horizontal', palettes[0]));
  if (across < 0.3) fail(`vertical and horizontal stripes only ${across} apart in structure`);
  // Stripes in other colours and another order are nearer than the same colours turned across.
  const recoloured = flagDistance(madeUpFlag('vertical', palettes[0]), madeUpFlag('vertical', palettes[1]));
  const turned = flagDistance(madeUpFlag('vertical', palettes[0]), madeUpFlag('horizontal', palettes[0]));
  if (recoloured >= turned) fail(`vertical stripes in other colours (${recoloured}) not nearer than horizontal ones in the same (${turned})`);
});

group('every picture the screens name exists in sd, hd and xd at 1x, 2x and 3.5x', checkPictures);
group('every sound effect is a short, audible 16-bit mono WAV', checkSounds);
group('the icons (sort carets, check mark, cross) exist, and each language\'s face holds its whole alphabet and every character of its string tables', (fail) => {
  const texts = Object.fromEntries(LANGUAGES.map((l) => [l, Object.values(tables[l] ?? {}).join('') + Object.values(tables[`${l}-var`] ?? {}).join('')]));
  checkFonts(fail, texts, readJson(join(TOOL_DIR, 'alphabets.json')));
});

console.log(`content check: ${passed} passed, ${failed} failed`);
process.exit(failed === 0 ? 0 : 1);

// The country set: the stable id table, the continent of every country by the rule table of the
// README, and the names in every language (CLDR, with the documented rewrites).
import { join } from 'node:path';
import { CONTINENTS, LANGUAGES, TOOL_DIR, cldrContainment, cldrTerritories, readJson } from './sources.mjs';
import { spellingProblem } from './letters.mjs';

// UN M49 regions (as CLDR's territory containment holds them) to the game's continents.
const REGION_TO_CONTINENT = {
  '002': 'Africa',
  '021': 'NorthAmerica', // Northern America
  '013': 'NorthAmerica', // Central America
  '029': 'NorthAmerica', // Caribbean
  '005': 'SouthAmerica',
  '142': 'Asia',
  '009': 'Australia', // Oceania
  '150': 'Europe',
};

// Documented exceptions to the regions, and the two places M49 does not list.
export const CONTINENT_EXCEPTIONS = {
  cy: ['Europe', 'an EU member state, though M49 puts it in Western Asia'],
  xk: ['Europe', 'not listed by M49; in Southern Europe geographically'],
  tw: ['Asia', 'not listed by M49; in Eastern Asia geographically'],
};

// The counts the rule table gives; the check compares the generated databases with them.
export const EXPECTED_COUNTS = { Africa: 54, NorthAmerica: 23, SouthAmerica: 12, Asia: 48, Australia: 14, Europe: 46 };

let containmentCache = null;
// The continent of any territory code (also those outside the country set), by the rule table.
export function continentOfRegion(code) {
  containmentCache ??= cldrContainment();
  try {
    return continentOf(code, containmentCache);
  } catch {
    return null;
  }
}

function continentOf(code, containment) {
  if (CONTINENT_EXCEPTIONS[code]) return CONTINENT_EXCEPTIONS[code][0];
  const parents = new Map();
  for (const [parent, entry] of Object.entries(containment)) {
    if (parent.includes('-status-')) continue;
    for (const child of entry._contains ?? []) parents.set(child, [...(parents.get(child) ?? []), parent]);
  }
  const found = new Set();
  const walk = (region) => {
    if (REGION_TO_CONTINENT[region]) found.add(REGION_TO_CONTINENT[region]);
    for (const p of parents.get(region) ?? []) walk(p);
  };
  walk(code.toUpperCase());
  if (found.size !== 1) throw new Error(`${code} is in ${found.size} continents: ${[...found]}`);
  return [...found][0];
}

function reasonFor(code, from) {
  if (code === 'ps') return 'palestine';
  if (from.includes('&')) return '&';
  if (from.includes('S:t')) return 'S:t';
  if (/\bSt\. /.test(from)) return 'St.';
  if (from.includes('\u2013')) return 'dash';
  if (from.includes('\u02bc')) return 'apostrophe';
  if (/[(（]/.test(from)) return 'parentheses';
  if (code === 'cd') return 'symmetry';
  // A written name needs a reason of its own in data/names.json before it can be listed.
  throw new Error(`no reason known for rewriting ${code} "${from}"`);
}

// Loads every country with its id, code, continent and names; `rewrites` lists each name that
// differs from CLDR's standard name.
export function loadCountries() {
  const table = readJson(join(TOOL_DIR, 'data', 'countries.json')).countries;
  const overrides = readJson(join(TOOL_DIR, 'data', 'names.json'));
  const containment = cldrContainment();
  const cldr = Object.fromEntries(LANGUAGES.map((l) => [l, cldrTerritories(l)]));
  const rewrites = [];
  const countries = table.map(({ id, code, status }) => {
    const names = {};
    for (const language of LANGUAGES) {
      const territories = cldr[language];
      const standard = territories[code.toUpperCase()];
      if (!standard) throw new Error(`CLDR has no ${language} name for ${code}`);
      let name = standard;
      let reason = null;
      if (overrides.useShortForm[code] && territories[`${code.toUpperCase()}-alt-short`]) {
        name = territories[`${code.toUpperCase()}-alt-short`];
        reason = overrides.useShortForm[code];
      } else if (code === 'mm') {
        name = standard.replace(/\s*[(（].*[)）]\s*$/, '');
        reason = overrides.useShortForm[code];
      }
      const written = overrides.names[language]?.[code];
      if (written) {
        name = written;
        reason = overrides.reasons[reasonFor(code, standard)];
      }
      if (name.includes('\u02bc')) {
        name = name.replaceAll('\u02bc', '\u2019');
        reason = overrides.reasons.apostrophe;
      }
      name = name.normalize('NFC');
      if (name !== standard) rewrites.push({ language, code, from: standard, to: name, reason });
      const problem = spellingProblem(name, language);
      if (problem) throw new Error(`${language} name of ${code} cannot be spelt: ${name}: ${problem}`);
      names[language] = name;
    }
    return { id, code, status, continent: continentOf(code, containment), names };
  });
  const keys = new Set();
  for (const c of countries) {
    if (keys.has(c.names.en)) throw new Error(`two countries share the English name ${c.names.en}`);
    keys.add(c.names.en);
  }
  for (const continent of CONTINENTS) {
    const n = countries.filter((c) => c.continent === continent).length;
    if (n !== EXPECTED_COUNTS[continent]) throw new Error(`${continent} has ${n} countries, the rule table says ${EXPECTED_COUNTS[continent]}`);
  }
  return { countries, rewrites };
}

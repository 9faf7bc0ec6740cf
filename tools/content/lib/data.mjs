// Databases, table orders and string tables.
import { join } from 'node:path';
import { CONTINENTS, LANGUAGES, TOOL_DIR, cldrExemplars, cldrOwnName, cldrTerritories, cldrTerritoryInfo, readJson } from './sources.mjs';
import { isTileLetter, letters, upperString } from './letters.mjs';
import { toPlist } from './plist.mjs';
import { toStrings } from './strings.mjs';

export const DATABASE_FILES = {
  Africa: 'africa', NorthAmerica: 'northamerica', SouthAmerica: 'southamerica',
  Asia: 'asia', Australia: 'australia', Europe: 'europe',
};

// M49 codes of the continents whose CLDR names go into the content tables, under English keys.
const CONTINENT_NAMES = { '002': 'Africa', '003': 'North America', '005': 'South America', '142': 'Asia', '009': 'Oceania', '150': 'Europe' };

// English article titles where the country's short name is not the article's title.
const ENGLISH_ARTICLES = {
  ge: 'Georgia (country)', fm: 'Federated States of Micronesia', ie: 'Republic of Ireland',
  ps: 'State of Palestine', cd: 'Democratic Republic of the Congo', cg: 'Republic of the Congo',
  ci: 'Ivory Coast', tr: 'Turkey', tl: 'East Timor', cz: 'Czech Republic', gm: 'The Gambia',
  bs: 'The Bahamas',
};
// Articles in other languages where the country's short name titles the region or a list of
// meanings: Micronesia's name is that of the islands, Georgia's that of the state as well.
const OTHER_ARTICLES = {
  fr: { ge: 'Géorgie (pays)', fm: 'États fédérés de Micronésie' },
  de: { fm: 'Föderierte Staaten von Mikronesien' },
  es: { fm: 'Estados Federados de Micronesia' },
  it: { fm: 'Stati Federati di Micronesia' },
  pt: { fm: 'Estados Federados da Micronésia' },
  sv: { fm: 'Mikronesiska federationen' },
  fi: { fm: 'Mikronesian liittovaltio' },
  cs: { fm: 'Federativní státy Mikronésie' },
  hu: { fm: 'Mikronéziai Szövetségi Államok' },
  ja: { ge: 'ジョージア (国)' },
  zh: { fm: '密克罗尼西亚联邦' },
  ko: { fm: '미크로네시아 연방', ge: '조지아 (국가)' },
};

export function flagPicture(code) {
  return `\\image{flags/${code}.png}`;
}

export function smallFlagPicture(code) {
  return `\\image{flags/small/${code}.png}`;
}

function collator(language) {
  return new Intl.Collator(language, { usage: 'sort', sensitivity: 'variant' });
}

// The text a language sorts a country by: its name, or for Japanese names that begin with kanji
// their reading.
export function sortKey(country, language, readings = japaneseReadings()) {
  return (language === 'ja' && readings[country.code]) || country.names[language];
}

export function japaneseReadings() {
  return readJson(join(TOOL_DIR, 'data', 'ja-readings.json')).readings;
}

// The ids of `countries` in ascending order of their names in `language` (ties by id).
export function sortedIds(countries, language) {
  const compare = collator(language).compare;
  const readings = japaneseReadings();
  return [...countries]
    .sort((a, b) => compare(sortKey(a, language, readings), sortKey(b, language, readings)) || a.id - b.id)
    .map((c) => c.id);
}

// The order of a database's records, which the easy letter mode asks through first and the
// table shows unsorted: the most populous (and so the best-known) countries first.
function byPopulation(members) {
  const info = cldrTerritoryInfo();
  const population = (c) => Number(info[c.code.toUpperCase()]?._population ?? 0);
  return [...members].sort((a, b) => population(b) - population(a) || a.id - b.id);
}

export function databases(countries) {
  const files = {};
  for (const continent of CONTINENTS) {
    const members = countries.filter((c) => c.continent === continent);
    const order = sortedIds(members, 'en');
    const records = byPopulation(members).map((c) => {
      return { id: c.id, name: c.names.en, picture: flagPicture(c.code), 'flag-small': smallFlagPicture(c.code), wiki: c.names.en };
    });
    const tables = { name: Object.fromEntries([['default', order.join(',')], ...LANGUAGES.map((l) => [l, sortedIds(members, l).join(',')])]) };
    files[`data/${DATABASE_FILES[continent]}.plist`] = toPlist(records);
    files[`data/${DATABASE_FILES[continent]}_table.plist`] = toPlist(tables);
  }
  return files;
}

// The letters of a language's alphabet that can stand on a tile; for scripts with thousands of
// characters, those its country names use, so that decoy tiles look plausible.
export function alphabet(language, countries) {
  if (['ja', 'zh', 'ko'].includes(language)) {
    const used = new Set(countries.flatMap((c) => letters(c.names[language])).filter((l) => isTileLetter(l, language)));
    return [...used].sort().join('');
  }
  const exemplars = cldrExemplars(language).replace(/^\[|\]$/g, '');
  const set = [];
  // One letter per tile: a second letter with the same capital (Turkish İ next to i, Greek ά
  // next to α, since capitals drop the accent) would make that tile a decoy twice as often.
  const tiles = new Set();
  for (const l of letters(exemplars.replace(/\{[^}]*\}/g, ' '))) {
    if (!isTileLetter(l, language) || /\p{Lu}/u.test(l) || tiles.has(upperString(l, language))) continue;
    tiles.add(upperString(l, language));
    set.push(l);
  }
  // Letters that CLDR lists only inside digraphs (the "y" of Hungarian {gy}), and plain Latin
  // letters that the language's names use but its alphabet lacks (w and x in Hungarian, v in
  // Polish): without them such a letter would only ever stand on a tile as a right letter.
  const lower = (l) => (language === 'tr' && l === 'I' ? 'ı' : l.toLowerCase());
  const digraphLetters = (exemplars.match(/\{[^}]*\}/g) ?? []).flatMap((d) => letters(d.slice(1, -1)));
  const used = countries.flatMap((c) => letters(c.names[language]).map(lower)).filter((l) => /^[a-z]$/.test(l));
  const missing = [...new Set([...digraphLetters, ...used])].filter((l) => isTileLetter(l, language) && !tiles.has(upperString(l, language)));
  if (missing.length === 0) return set.join('');
  const collator = new Intl.Collator(language, { usage: 'sort', sensitivity: 'variant' });
  return [...set, ...missing].sort(collator.compare).join('');
}

function articleTitle(country, language) {
  if (language === 'en' && ENGLISH_ARTICLES[country.code]) return ENGLISH_ARTICLES[country.code];
  if (OTHER_ARTICLES[language]?.[country.code]) return OTHER_ARTICLES[language][country.code];
  return country.names[language];
}

export function interfaceTexts() {
  return readJson(join(TOOL_DIR, 'data', 'interface.json'));
}

export function stringTables(countries) {
  const source = interfaceTexts();
  const files = {};
  LANGUAGES.forEach((language, index) => {
    const base = Object.fromEntries(Object.entries(source.texts).map(([key, texts]) => [key, texts[index]]));
    const variant = Object.fromEntries(Object.entries(source.content).map(([key, texts]) => [key, texts[index]]));
    // The language dialog names every language in its own words, capitalised as a title.
    const ownName = cldrOwnName(language);
    base['language-name'] = ownName.charAt(0).toLocaleUpperCase(language) + ownName.slice(1);
    const territories = cldrTerritories(language);
    for (const [code, key] of Object.entries(CONTINENT_NAMES)) variant[key] = territories[code];
    for (const c of countries) {
      variant[c.names.en] = c.names[language];
      variant[`${c.names.en}-wiki`] = articleTitle(c, language);
    }
    variant.letters = alphabet(language, countries);
    files[`localization/${language}.strings`] = toStrings(base, `Interface texts (${language}). Generated by tools/content from data/interface.json; do not edit.`);
    files[`localization/${language}-var.strings`] = toStrings(variant, `Country and continent names, game name and alphabet (${language}). Generated by tools/content from CLDR; do not edit.`);
  });
  return files;
}

// Paths into the source packages, and the facts every step shares.
import { existsSync, readFileSync } from 'node:fs';
import { createRequire } from 'node:module';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';

export const TOOL_DIR = dirname(dirname(fileURLToPath(import.meta.url)));
export const REPO_DIR = dirname(dirname(TOOL_DIR));
export const RESOURCES = join(REPO_DIR, 'resources');
const require = createRequire(join(TOOL_DIR, 'package.json'));

// The interface languages in the game's loading order, read from the game's settings
// (ui/Settings.cpp, between its two marker lines): the list is kept there only.
export function readGameLanguages(settingsSource = readFileSync(join(REPO_DIR, 'ui', 'Settings.cpp'), 'utf8')) {
  const block = /interface-languages-begin([\s\S]*?)\/\/ interface-languages-end/.exec(settingsSource);
  if (!block) throw new Error('ui/Settings.cpp has no interface-languages-begin/-end block');
  const codes = [...block[1].matchAll(/"([a-z]{2,3}(?:-[A-Za-z]+)?)"/g)].map((m) => m[1]);
  if (codes.length === 0 || new Set(codes).size !== codes.length)
    throw new Error(`ui/Settings.cpp: the interface languages must be distinct codes, not ${codes.join(',')}`);
  return codes;
}

export const LANGUAGES = readGameLanguages();

// The icon suffix of each kind of mode in catalogue order, read from the game's catalogue
// (quiz/QuizModeCatalogue.cpp, the `.iconSuffix` of each kind between its two marker lines).
export function readModeIconSuffixes(catalogueSource = readFileSync(join(REPO_DIR, 'quiz', 'QuizModeCatalogue.cpp'), 'utf8')) {
  const block = /\/\/ kinds-begin([\s\S]*?)\/\/ kinds-end/.exec(catalogueSource);
  if (!block) throw new Error('quiz/QuizModeCatalogue.cpp has no kinds-begin/-end block');
  const suffixes = [...block[1].matchAll(/\.iconSuffix\s*=\s*"([a-z-]+)"/g)].map((m) => m[1]);
  if (suffixes.length === 0 || new Set(suffixes).size !== suffixes.length)
    throw new Error(`quiz/QuizModeCatalogue.cpp: the icon suffixes must be distinct, not ${suffixes.join(',')}`);
  return suffixes;
}

export const MODE_ICON_SUFFIXES = readModeIconSuffixes();
export const CONTINENTS = ['Africa', 'NorthAmerica', 'SouthAmerica', 'Asia', 'Australia', 'Europe'];

// A package's folder under node_modules (found directly: some packages export no package.json).
export function packageDir(name) {
  for (const base of require.resolve.paths(name) ?? []) {
    const dir = join(base, name);
    if (existsSync(join(dir, 'package.json'))) return dir;
  }
  throw new Error(`package ${name} is not installed (run npm ci in tools/content)`);
}

export function packageVersion(name) {
  return JSON.parse(readFileSync(join(packageDir(name), 'package.json'), 'utf8')).version;
}

export function readJson(path) {
  return JSON.parse(readFileSync(path, 'utf8'));
}

export function cldrTerritories(language) {
  const file = join(packageDir('cldr-localenames-full'), 'main', language, 'territories.json');
  return readJson(file).main[language].localeDisplayNames.territories;
}

// The language's name in its own language (its autonym), as CLDR spells it.
export function cldrOwnName(language) {
  const file = join(packageDir('cldr-localenames-full'), 'main', language, 'languages.json');
  return readJson(file).main[language].localeDisplayNames.languages[language];
}

export function cldrExemplars(language) {
  const file = join(packageDir('cldr-misc-full'), 'main', language, 'characters.json');
  return readJson(file).main[language].characters.exemplarCharacters;
}

export function cldrContainment() {
  const file = join(packageDir('cldr-core'), 'supplemental', 'territoryContainment.json');
  return readJson(file).supplemental.territoryContainment;
}

export function cldrTerritoryInfo() {
  const file = join(packageDir('cldr-core'), 'supplemental', 'territoryInfo.json');
  return readJson(file).supplemental.territoryInfo;
}

// The game's letter rules, mirrored here so that the pipeline can prove that every name can be
// spelt with letter tiles: the game splits text into single code points, upper-cases them with a
// fixed table (plus the Turkish dotted capital I), shows punctuation and spaces as text and asks
// for every other character as a tile.

const CAPITAL_ROWS = [
  ['abcdefghijklmnopqrstuvwxyz', 'ABCDEFGHIJKLMNOPQRSTUVWXYZ'],
  ['абвгдежзийклмнопрстуфхцчшщъыьэюяґєїі', 'АБВГДЕЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЫЬЭЮЯҐЄЇІ'],
  [
    'áéíóúàèìòùäëïöüůÿâêîôûãõœæøåñçёčěňřšžďĺľŕťýășāōğşıąćęłńśźżțőű',
    'ÁÉÍÓÚÀÈÌÒÙÄËÏÖÜŮŸÂÊÎÔÛÃÕŒÆØÅÑÇЁČĚŇŘŠŽĎĹĽŔŤÝĂȘĀŌĞŞIĄĆĘŁŃŚŹŻȚŐŰ',
  ],
  ['αβγδεζηθικλμνξοπρσςτυφχψωάέήίόύώϊϋΆΈΉΊΌΎΏ', 'ΑΒΓΔΕΖΗΘΙΚΛΜΝΞΟΠΡΣΣΤΥΦΧΨΩΑΕΗΙΟΥΩΪΫΑΕΗΙΟΥΩ'],
];

// The 17 marks that an answer shows as text instead of asking for them.
export const PUNCTUATION = new Set([
  ' ', '|', '[', ']', '-', '\u2014', ',', '.', '/', '\u2019', "'", '"', '(', ')', '\u30fb', '\u00b7', '\u3001',
]);

const capitals = new Map();
for (const [lower, upper] of CAPITAL_ROWS) {
  const l = [...lower];
  const u = [...upper];
  if (l.length !== u.length) throw new Error(`capital row of unequal length: ${lower}`);
  l.forEach((letter, i) => {
    if (!capitals.has(letter)) capitals.set(letter, u[i]);
  });
}

// One code point per letter, as the game splits UTF-8 text.
export function letters(text) {
  return [...text];
}

export function upperLetter(letter, language) {
  if (language === 'tr' && letter === 'i') return '\u0130';
  return capitals.get(letter) ?? letter;
}

export function upperString(text, language) {
  return letters(text).map((l) => upperLetter(l, language)).join('');
}

// Why `text` cannot be spelt in the letter modes, or null when it can. Every character must be a
// space, one of the punctuation marks, or a letter whose tile shows a capital (or a letter of a
// script without case); braces would change what the answer layout shows.
export function spellingProblem(text, language) {
  if (text.length === 0) return 'empty name';
  if (text !== text.normalize('NFC')) return 'not in NFC form';
  for (const ch of letters(text)) {
    if (PUNCTUATION.has(ch)) continue;
    if (ch === '{' || ch === '}') return `brace ${ch}`;
    if (/\p{L}/u.test(ch) && !isTileLetter(ch, language)) return `modifier letter U+${ch.codePointAt(0).toString(16).toUpperCase()} (${ch}) would need a tile of its own`;
    if (!/\p{L}/u.test(ch)) return `character U+${ch.codePointAt(0).toString(16).toUpperCase()} (${ch}) is neither a letter nor punctuation`;
    const upper = upperLetter(ch, language);
    if (/\p{Ll}/u.test(upper)) return `letter ${ch} has no capital tile`;
  }
  return null;
}

// A letter that can stand on a decoy tile: a letter whose capital the game knows, or a letter of
// a script without case.
const CASELESS_SCRIPTS = new Set(['ja', 'zh', 'ko']);

export function isTileLetter(ch, language) {
  if (!/^\p{L}$/u.test(ch)) return false;
  if (!CASELESS_SCRIPTS.has(language) && !/\p{Lu}|\p{Ll}|\p{Lt}/u.test(ch)) return false;
  return !/\p{Ll}/u.test(upperLetter(ch, language));
}

// The fonts the game ships: the icons (the table's three sort carets and the check mark and cross
// of judged answers, five glyphs of Font Awesome), the
// interface font that "Futura" resolves to (Jost, a free geometric sans), and fallbacks subset to
// exactly the characters of the string tables (Greek and more, Japanese and Chinese, Korean),
// with a fontconfig file that maps the family names.
import { execFileSync } from 'node:child_process';
import { copyFileSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { TOOL_DIR, packageDir } from './sources.mjs';

export const SORT_GLYPHS = ['U+F0D8', 'U+F0D7', 'U+F0DC'];
// Check mark and cross: a judged answer is told by its shape as well as its colour.
export const ANSWER_GLYPHS = ['U+F00C', 'U+F00D'];
export const ICON_GLYPHS = [...SORT_GLYPHS, ...ANSWER_GLYPHS];
const FONT_AWESOME = '/usr/share/fonts/truetype/font-awesome/fontawesome-webfont.ttf';
const DEJAVU = '/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf';
const DROID = '/usr/share/fonts/truetype/droid/DroidSansFallbackFull.ttf';
const NANUM = '/usr/share/fonts/truetype/nanum/NanumGothic.ttf';

export const FONT_SOURCES = [
  { name: 'fonts-font-awesome', kind: 'Debian', use: 'the three sort icons of the table and the check mark and cross of answers (subset, renamed)', licence: 'OFL-1.1', files: ['/usr/share/doc/fonts-font-awesome/copyright'] },
  { name: '@expo-google-fonts/jost', kind: 'npm', use: 'the interface font Jost Medium (unchanged), which "Futura" resolves to', licence: 'OFL-1.1', files: ['LICENSE_FONT'] },
  { name: 'fonts-dejavu-core', kind: 'Debian', use: 'fallback for Greek and other letters Jost lacks (subset, renamed)', licence: 'Bitstream Vera', files: ['/usr/share/doc/fonts-dejavu-core/copyright'] },
  { name: 'fonts-droid-fallback', kind: 'Debian', use: 'Japanese and Chinese text (subset, renamed)', licence: 'Apache-2.0', files: ['/usr/share/doc/fonts-droid-fallback/copyright'] },
  { name: 'fonts-nanum', kind: 'Debian', use: 'Korean text (subset of NanumGothic, renamed)', licence: 'OFL-1.1', files: ['/usr/share/doc/fonts-nanum/copyright'] },
];

export const FONTS_CONF = `<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "urn:fontconfig:fonts.dtd">
<!-- The game's font names: load this file with FcConfigParseAndLoad and add its folder with
     FcConfigAppFontAddDir. "Futura", the font the settings name, resolves to Jost; the
     fallbacks hold every other character of the string tables. -->
<fontconfig>
  <alias binding="same">
    <family>Futura</family>
    <prefer>
      <family>Jost</family>
      <family>Vexilla Fallback Sans</family>
      <family>Vexilla Fallback CJK</family>
      <family>Vexilla Fallback Korean</family>
    </prefer>
  </alias>
</fontconfig>
`;

function subsetFont(source, target, family, mode, value) {
  execFileSync('/usr/bin/python3', [join(TOOL_DIR, 'lib', 'subset_font.py'), source, target, family, mode, value], { stdio: ['ignore', 'ignore', 'pipe'] });
}

// Font files by name under "fonts/". `texts` maps a language to all its strings.
export function buildFonts(texts) {
  const dir = mkdtempSync(join(tmpdir(), 'vexilla-fonts-'));
  try {
    const ascii = Array.from({ length: 95 }, (_, i) => String.fromCharCode(32 + i)).join('');
    const textFile = (name, text) => {
      const file = join(dir, `${name}.txt`);
      writeFileSync(file, [...new Set([...ascii, ...text])].sort().join(''));
      return file;
    };
    const western = Object.entries(texts).filter(([l]) => !['ja', 'zh', 'ko'].includes(l)).map(([, t]) => t).join('');
    const jobs = [
      ['FontAwesomeReduced.ttf', FONT_AWESOME, 'Vexilla Icons', '--unicodes', ICON_GLYPHS.join(',')],
      ['VexillaFallbackSans.ttf', DEJAVU, 'Vexilla Fallback Sans', '--text-file', textFile('sans', western + ascii)],
      ['VexillaFallbackCJK.ttf', DROID, 'Vexilla Fallback CJK', '--text-file', textFile('cjk', texts.ja + texts.zh)],
      ['VexillaFallbackKorean.ttf', NANUM, 'Vexilla Fallback Korean', '--text-file', textFile('ko', texts.ko)],
    ];
    const files = {};
    for (const [name, source, family, mode, value] of jobs) {
      const target = join(dir, name);
      subsetFont(source, target, family, mode, value);
      files[name] = readFileSync(target);
    }
    const jost = join(dir, 'Jost-Medium.ttf');
    copyFileSync(join(packageDir('@expo-google-fonts/jost'), '500Medium', 'Jost_500Medium.ttf'), jost);
    files['Jost-Medium.ttf'] = readFileSync(jost);
    files['fonts.conf'] = Buffer.from(FONTS_CONF);
    return files;
  } finally {
    rmSync(dir, { recursive: true, force: true });
  }
}

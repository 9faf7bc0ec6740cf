// String-table files: one `"key" = "value";` line per entry, UTF-8, keys sorted. The game's reader
// unescapes only \n and \" in values and none in keys, and cuts every part between its first and
// last double quote, so a key may not hold a quote, a "=", a line feed or "/*", and no line may
// hold a "//" (a comment to that reader) or "/*".

export function toStrings(table, header) {
  const lines = [`// ${header}`];
  for (const key of Object.keys(table).sort()) {
    const value = table[key];
    if (/["=\n\\]|\/\/|\/\*|\*\//.test(key)) throw new Error(`key cannot be written: ${key}`);
    if (/\/\/|\/\*|\*\//.test(value)) throw new Error(`value cannot be written: ${key} = ${value}`);
    const escaped = value.replace(/\\/g, '\\\\').replace(/"/g, '\\"').replace(/\n/g, '\\n');
    if (escaped.includes('\\\\')) throw new Error(`value with a backslash: ${key}`);
    lines.push(`"${key}" = "${escaped}";`);
  }
  return lines.join('\n') + '\n';
}

// The game's reading rules, line by line (comment blocks, line comments sparing the first "://",
// the first "=", trimming, the text between the first and last quote, \n and \" in values).
export function parseStrings(text) {
  const table = {};
  let inBlock = false;
  for (let line of text.split('\n')) {
    if (inBlock) { if (line.includes('*/')) inBlock = false; continue; }
    if (line.includes('/*')) { inBlock = true; continue; }
    const url = line.indexOf('://');
    const comment = line.indexOf('//', url >= 0 ? url + 3 : 0);
    if (comment >= 0) line = line.slice(0, comment);
    const eq = line.indexOf('=');
    if (eq < 0) continue;
    const cut = (part) => {
      part = part.replace(/^[ \t]+|[ \t]+$/g, '');
      const a = part.indexOf('"');
      const b = part.lastIndexOf('"');
      return a >= 0 && b > a ? part.slice(a + 1, b) : null;
    };
    const key = cut(line.slice(0, eq));
    let value = cut(line.slice(eq + 1));
    if (key === null || value === null) continue;
    value = value.replace(/\\n/g, '\n').replace(/\\"/g, '"');
    table[key] = value;
  }
  return table;
}

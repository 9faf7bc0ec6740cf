// A small writer for XML property lists (the format the game reads), deterministic: dictionary
// keys are sorted, no dates, two-space indentation. Integers stay integers, other numbers reals.

function escape(text) {
  return text.replace(/&/g, '&amp;').replace(/</g, '&lt;').replace(/>/g, '&gt;');
}

function value(v, indent) {
  const pad = '  '.repeat(indent);
  if (typeof v === 'string') return `${pad}<string>${escape(v)}</string>`;
  if (typeof v === 'boolean') return `${pad}<${v}/>`;
  if (typeof v === 'number') {
    return Number.isInteger(v) ? `${pad}<integer>${v}</integer>` : `${pad}<real>${v}</real>`;
  }
  if (Array.isArray(v)) {
    if (v.length === 0) return `${pad}<array/>`;
    return [`${pad}<array>`, ...v.map((x) => value(x, indent + 1)), `${pad}</array>`].join('\n');
  }
  if (v && typeof v === 'object') {
    const keys = Object.keys(v).sort();
    if (keys.length === 0) return `${pad}<dict/>`;
    const inner = keys.flatMap((k) => [`${pad}  <key>${escape(k)}</key>`, value(v[k], indent + 1)]);
    return [`${pad}<dict>`, ...inner, `${pad}</dict>`].join('\n');
  }
  throw new Error(`cannot write ${typeof v} to a property list`);
}

export function toPlist(root) {
  return [
    '<?xml version="1.0" encoding="UTF-8"?>',
    '<!DOCTYPE plist PUBLIC "-//Apple//DTD PLIST 1.0//EN" "http://www.apple.com/DTDs/PropertyList-1.0.dtd">',
    '<plist version="1.0">',
    value(root, 0),
    '</plist>',
    '',
  ].join('\n');
}

// Reads back what toPlist writes (and ordinary XML property lists of strings, integers, reals,
// booleans, arrays and dictionaries), for the pipeline's own checks.
export function parsePlist(xml) {
  const tokens = xml.replace(/<\?xml[^>]*\?>|<!DOCTYPE[^>]*>/g, '').match(/<[^>]+>|[^<]+/g) ?? [];
  let i = 0;
  const unescape = (t) => t.replace(/&lt;/g, '<').replace(/&gt;/g, '>').replace(/&quot;/g, '"').replace(/&apos;/g, "'").replace(/&amp;/g, '&');
  const skipBlank = () => { while (i < tokens.length && /^\s+$/.test(tokens[i])) i++; };
  const text = (close) => {
    let s = '';
    while (tokens[i] !== close) {
      if (i >= tokens.length) throw new Error(`missing ${close}`);
      s += tokens[i++];
    }
    i++;
    return unescape(s);
  };
  const read = () => {
    skipBlank();
    const t = tokens[i++];
    switch (t) {
      case '<string>': return text('</string>');
      case '<string/>': return '';
      case '<integer>': { const s = text('</integer>'); if (!/^-?\d+$/.test(s.trim())) throw new Error(`bad integer ${s}`); return { integer: Number(s) }; }
      case '<real>': return Number(text('</real>'));
      case '<true/>': return true;
      case '<false/>': return false;
      case '<array/>': return [];
      case '<dict/>': return {};
      case '<array>': {
        const a = [];
        for (;;) { skipBlank(); if (tokens[i] === '</array>') { i++; return a; } a.push(read()); }
      }
      case '<dict>': {
        const d = {};
        for (;;) {
          skipBlank();
          if (tokens[i] === '</dict>') { i++; return d; }
          if (tokens[i++] !== '<key>') throw new Error('expected <key>');
          const k = text('</key>');
          if (k in d) throw new Error(`duplicate key ${k}`);
          d[k] = read();
        }
      }
      default: throw new Error(`unexpected ${t}`);
    }
  };
  skipBlank();
  if (tokens[i++] !== '<plist version="1.0">') throw new Error('not a property list');
  const root = read();
  skipBlank();
  if (tokens[i] !== '</plist>') throw new Error('trailing content');
  return root;
}

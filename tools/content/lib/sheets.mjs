// Contact sheets: every picture of a group on one PNG with its name, for a look by eye.
import { Resvg } from '@resvg/resvg-js';

function escape(text) {
  return text.replace(/&/g, '&amp;').replace(/</g, '&lt;');
}

// items: { label, png, width, height } in design points (the sd size); drawn at `scale`.
export function contactSheet(title, items, { columns = 6, cell = 260, cellHeight = 200, background = '#ffffff', scale = 1 } = {}) {
  const rows = Math.ceil(items.length / columns);
  const width = columns * cell;
  const height = rows * cellHeight + 40;
  const parts = [`<svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink" width="${width}" height="${height}">`,
    `<rect width="100%" height="100%" fill="${background}"/>`,
    `<text x="10" y="28" font-family="DejaVu Sans" font-size="22" fill="#333">${escape(title)}</text>`];
  items.forEach((item, i) => {
    const x = (i % columns) * cell;
    const y = 40 + Math.floor(i / columns) * cellHeight;
    const fit = Math.min(1, (cell - 12) / (item.width * scale), (cellHeight - 44) / (item.height * scale));
    const w = item.width * scale * fit;
    const h = item.height * scale * fit;
    const ix = x + (cell - w) / 2;
    const iy = y + 8 + (cellHeight - 40 - h) / 2;
    parts.push(`<image x="${ix}" y="${iy}" width="${w}" height="${h}" xlink:href="data:image/png;base64,${item.png.toString('base64')}"/>`);
    parts.push(`<text x="${x + cell / 2}" y="${y + cellHeight - 10}" text-anchor="middle" font-family="DejaVu Sans" font-size="13" fill="#222">${escape(item.label)}</text>`);
  });
  parts.push('</svg>');
  return new Resvg(parts.join(''), { font: { loadSystemFonts: true, defaultFontFamily: 'DejaVu Sans' } }).render().asPng();
}

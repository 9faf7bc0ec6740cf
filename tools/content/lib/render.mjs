// SVG to PNG through resvg (no system fonts: our pictures hold no text), deterministic output.
import { Resvg } from '@resvg/resvg-js';

export const CLASSES = { sd: 1, hd: 2, xd: 3.5 };

export function svgSize(svg) {
  const r = new Resvg(svg);
  return { width: r.width, height: r.height };
}

export function renderSvg(svg, width, height) {
  const resvg = new Resvg(svg, {
    fitTo: { mode: 'width', value: width },
    font: { loadSystemFonts: false },
    shapeRendering: 2,
    imageRendering: 0,
  });
  const image = resvg.render();
  if (image.width !== width || (height && image.height !== height)) {
    throw new Error(`rendered ${image.width}x${image.height}, wanted ${width}x${height}`);
  }
  return image.asPng();
}

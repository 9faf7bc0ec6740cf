// Continent silhouettes for the menu icons: Natural Earth countries (world-atlas) grouped by the
// same continent rules as the country set, projected with d3-geo into a square box.
import { join } from 'node:path';
import { geoCentroid, geoConicEqualArea, geoMercator, geoPath } from 'd3-geo';
import { feature } from 'topojson-client';
import { packageDir, readJson } from './sources.mjs';
import { continentOfRegion } from './countries.mjs';

// Features of the atlas without a numeric code, by name.
const UNNAMED = { 'N. Cyprus': 'cy', Somaliland: 'so', Kosovo: 'xk' };

// The window each continent's map shows (longitudes, latitudes) and its projection: parts of a
// country far from the continent's mainland (Hawaii, French Guiana, Siberia's east) stay outside.
const VIEWS = {
  Africa: { lon: [-20, 55], lat: [-36, 38] },
  Europe: { lon: [-25, 50], lat: [34, 71], conic: [12, 52], cut: ['ru'] },
  Asia: { lon: [25, 150], lat: [-11, 56], conic: [90, 35] },
  NorthAmerica: { lon: [-170, -10], lat: [7, 84], conic: [-95, 45] },
  SouthAmerica: { lon: [-82, -34], lat: [-56, 13] },
  Australia: { lon: [110, 185], lat: [-48, 2], rotate: -150 },
};

function windowPolygon([lon0, lon1], [lat0, lat1]) {
  const ring = [];
  for (let lon = lon0; lon <= lon1; lon += 1) ring.push([lon, lat0]);
  for (let lat = lat0; lat <= lat1; lat += 1) ring.push([lon1, lat]);
  for (let lon = lon1; lon >= lon0; lon -= 1) ring.push([lon, lat1]);
  for (let lat = lat1; lat >= lat0; lat -= 1) ring.push([lon0, lat]);
  // Clockwise, as d3-geo wants an exterior ring on the sphere.
  return { type: 'Polygon', coordinates: [ring.reverse()] };
}

let cached = null;
function atlas() {
  if (cached) return cached;
  const topology = readJson(join(packageDir('world-atlas'), 'countries-110m.json'));
  const mappings = readJson(join(packageDir('cldr-core'), 'supplemental', 'codeMappings.json')).supplemental.codeMappings;
  // The first code of a number wins: the current one (CD) comes before its deprecated alias (ZR).
  const byNumeric = new Map();
  for (const [alpha2, m] of Object.entries(mappings)) {
    if (alpha2.length === 2 && m._numeric && !byNumeric.has(m._numeric)) byNumeric.set(m._numeric, alpha2.toLowerCase());
  }
  const features = feature(topology, topology.objects.countries).features;
  cached = features.map((f) => ({ feature: f, code: f.id ? byNumeric.get(f.id) : UNNAMED[f.properties.name] }));
  return cached;
}

function inWindow([lon, lat], view) {
  const [lon0, lon1] = view.lon;
  const l = lon < lon0 - 180 ? lon + 360 : lon;
  return l >= lon0 && l <= lon1 && lat >= view.lat[0] && lat <= view.lat[1];
}

// The continent's land as single polygons, without the far-off parts of its countries (a polygon
// counts when its centre lies in the continent's window; Russia's mainland is cut at the window).
function landOf(continent, view) {
  const polygons = [];
  for (const { feature: f, code } of atlas()) {
    if (!code || continentOfRegion(code) !== continent) continue;
    const parts = f.geometry.type === 'Polygon' ? [f.geometry.coordinates] : f.geometry.coordinates;
    for (const coordinates of parts) {
      const polygon = { type: 'Polygon', coordinates };
      if (inWindow(geoCentroid(polygon), view) || view.cut?.includes(code)) polygons.push({ type: 'Feature', properties: {}, geometry: polygon });
    }
  }
  return { type: 'FeatureCollection', features: polygons };
}

// The SVG path data of a continent's land in a size x size box, with `pad` kept free.
export function continentPath(continent, size, pad) {
  const view = VIEWS[continent];
  const land = landOf(continent, view);
  let projection = view.conic
    ? geoConicEqualArea().rotate([-view.conic[0], 0]).parallels([view.conic[1] - 15, view.conic[1] + 15])
    : geoMercator().rotate([view.rotate ?? 0, 0]);
  const box = [[pad, pad], [size - pad, size - pad]];
  if (view.cut) {
    projection = projection.fitExtent(box, windowPolygon(view.lon, view.lat));
    const bounds = geoPath(projection).bounds(landOf(continent, { ...view, cut: [] }));
    projection.clipExtent([[pad, bounds[0][1] - 1], [size - pad, bounds[1][1] + 1]]);
  } else {
    projection = projection.fitExtent(box, land);
  }
  return geoPath(projection).digits(2)(land);
}

// How far apart two flags look, from their colours on a small grid (CIELAB, row by row). Two
// views are combined, as a person sees flags:
// - colour place by place (CIE76 ΔE): Indonesia and Monaco, Chad and Romania;
// - structure independent of which colours fill it: the grid is split into the flag's main
//   colours (regions of one colour), and two flags are as alike as the best one-to-one pairing of
//   their regions lets them overlap. A cross, stripes in either direction, a disc, a canton are
//   each such an arrangement of regions, so the Nordic crosses group whatever their colours, and
//   so do the vertical tricolours however their stripes are ordered or coloured. The palette
//   (the main colours and their shares, wherever they are) says whether the colours are the same.
// Mirror images (Ireland and Ivory Coast, Indonesia and Poland) count as alike in both views, and
// so do proportions: a difference in aspect ratio is added.
// No package is needed, so that the checks can run it on made-up flags.

export const GRID = { width: 24, height: 16 };
const CELLS = GRID.width * GRID.height;
// Cells whose colours are closer than this belong to one region (ΔE); anti-aliased edges and
// shading fall to the nearest main colour.
const REGION_JOIN = 22;
// A colour covering less than this share of the flag is detail (an emblem's lines), not a region.
const MIN_REGION_SHARE = 0.03;
// At most this many regions: the largest ones.
const MAX_REGIONS = 5;
const QUANTUM = 6;
// The weights of the terms. Structure weighs most: a tenth of the grid laid out differently costs
// 30, as much as a colour difference of 75 ΔE in every place; so two flags of one family in other
// colours stay nearer than flags of the same colours in another layout.
const STRUCTURE_WEIGHT = 300;
const PALETTE_WEIGHT = 0.25;
const PLACE_WEIGHT = 0.4;
// The log of the aspect ratio, scaled so that 2:3 against 1:2 costs about as much as a shade of
// difference.
const ASPECT_WEIGHT = 20;

const MIRRORS = ['none', 'horizontal', 'vertical', 'both'];

function deltaE(p, q) {
  return Math.hypot(p[0] - q[0], p[1] - q[1], p[2] - q[2]);
}

function mirrored(x, y, mirror) {
  const mx = mirror === 'horizontal' || mirror === 'both' ? GRID.width - 1 - x : x;
  const my = mirror === 'vertical' || mirror === 'both' ? GRID.height - 1 - y : y;
  return my * GRID.width + mx;
}

// The flag's regions from the colours sampled in each cell (several per cell): the main colours
// (largest first), their shares of the flag, and for every cell the share of its samples in each
// region. A cell on an edge, or across stripes thinner than a cell, is in several regions at once.
export function regionsOf(samples) {
  const all = samples.flat();
  // Samples of nearly the same colour are counted together, most common colours first.
  const buckets = new Map();
  for (const c of all) {
    const key = c.map((v) => Math.round(v / QUANTUM)).join(',');
    const bucket = buckets.get(key) ?? { key, count: 0, sum: [0, 0, 0] };
    bucket.count++;
    for (let k = 0; k < 3; k++) bucket.sum[k] += c[k];
    buckets.set(key, bucket);
  }
  const ordered = [...buckets.values()].sort((x, y) => y.count - x.count || (x.key < y.key ? -1 : 1));
  const groups = [];
  for (const bucket of ordered) {
    const colour = bucket.sum.map((v) => v / bucket.count);
    const group = groups.find((g) => deltaE(g.colour, colour) < REGION_JOIN);
    if (group) {
      const n = group.count + bucket.count;
      group.colour = group.colour.map((v, k) => (v * group.count + colour[k] * bucket.count) / n);
      group.count = n;
    } else {
      groups.push({ colour, count: bucket.count });
    }
  }
  let main = groups
    .filter((g) => g.count >= MIN_REGION_SHARE * all.length)
    .sort((x, y) => y.count - x.count)
    .slice(0, MAX_REGIONS);
  if (main.length === 0) main = [groups[0]];
  // Every sample to its nearest main colour, then the colours as the means of their samples.
  const nearest = (c) => {
    let best = 0;
    for (let r = 1; r < main.length; r++) if (deltaE(c, main[r].colour) < deltaE(c, main[best].colour)) best = r;
    return best;
  };
  const sums = main.map(() => [0, 0, 0, 0]);
  const cells = samples.map((cell) => {
    const share = new Array(main.length).fill(0);
    for (const c of cell) {
      const r = nearest(c);
      share[r] += 1 / cell.length;
      for (let k = 0; k < 3; k++) sums[r][k] += c[k];
      sums[r][3]++;
    }
    return share;
  });
  const colours = sums.map((t, r) => (t[3] > 0 ? [t[0] / t[3], t[1] / t[3], t[2] / t[3]] : main[r].colour));
  const shares = sums.map((t) => t[3] / all.length);
  return { cells, colours, shares };
}

// The signature the distance compares: the colours, the regions, the aspect ratio. The regions
// come from `samples`, several colours sampled in each cell (by default its mean colour alone).
export function signatureOf(lab, aspect, samples = lab.map((c) => [c])) {
  return { lab, aspect, regions: regionsOf(samples) };
}

function* permutations(items) {
  if (items.length <= 1) {
    yield items;
    return;
  }
  for (let i = 0; i < items.length; i++) {
    const rest = [...items.slice(0, i), ...items.slice(i + 1)];
    for (const p of permutations(rest)) yield [items[i], ...p];
  }
}

// The share of the grid on which the two flags' regions disagree under the best one-to-one
// pairing of regions and the best mirror image: 0 for the same layout in any colours.
export function structureDistance(a, b) {
  const ra = a.regions;
  const rb = b.regions;
  const n = Math.max(ra.colours.length, rb.colours.length);
  let best = 0;
  for (const mirror of MIRRORS) {
    // How much of the grid region i of the one flag shares with region j of the other.
    const overlap = Array.from({ length: n }, () => new Array(n).fill(0));
    for (let y = 0; y < GRID.height; y++) {
      for (let x = 0; x < GRID.width; x++) {
        const p = ra.cells[y * GRID.width + x];
        const q = rb.cells[mirrored(x, y, mirror)];
        for (let i = 0; i < p.length; i++) {
          for (let j = 0; j < q.length; j++) overlap[i][j] += Math.min(p[i], q[j]);
        }
      }
    }
    for (const p of permutations([...Array(n).keys()])) {
      let sum = 0;
      for (let i = 0; i < n; i++) sum += overlap[i][p[i]];
      if (sum > best) best = sum;
    }
  }
  return 1 - best / CELLS;
}

// How different the two flags' colours are wherever they are: each main colour's difference to
// the nearest main colour of the other flag, weighted by its share, both ways.
export function paletteDistance(a, b) {
  const oneWay = (p, q) => p.colours.reduce((sum, c, i) =>
    sum + p.shares[i] * Math.min(...q.colours.map((d) => deltaE(c, d))), 0);
  return (oneWay(a.regions, b.regions) + oneWay(b.regions, a.regions)) / 2;
}

// The mean colour difference place by place, of the closer of the flag and its mirror images.
export function placeDistance(a, b) {
  let least = Infinity;
  for (const mirror of MIRRORS) {
    let sum = 0;
    for (let y = 0; y < GRID.height; y++) {
      for (let x = 0; x < GRID.width; x++) sum += deltaE(a.lab[y * GRID.width + x], b.lab[mirrored(x, y, mirror)]);
    }
    least = Math.min(least, sum / CELLS);
  }
  return least;
}

// The distance between two flags: symmetric, 0 for a flag against itself.
export function flagDistance(a, b) {
  return STRUCTURE_WEIGHT * structureDistance(a, b) + PALETTE_WEIGHT * paletteDistance(a, b) +
    PLACE_WEIGHT * placeDistance(a, b) + ASPECT_WEIGHT * Math.abs(Math.log(a.aspect / b.aspect));
}

// For every signature's id, the ids of its nearest flags, nearest first, with their distances
// rounded to one decimal (ties broken by id, so the result does not depend on the input order).
export function nearestFlags(signatures, count) {
  const table = {};
  for (const a of signatures) {
    table[a.id] = signatures
      .filter((b) => b.id !== a.id)
      .map((b) => ({ id: b.id, distance: Math.round(flagDistance(a.signature, b.signature) * 10) / 10 }))
      .sort((x, y) => x.distance - y.distance || x.id - y.id)
      .slice(0, count);
  }
  return table;
}

// Writes the test vectors of the game's flag memory model: review histories run through the
// reference scheduler package with its default parameters, with and without same-day reviews,
// and values of its forgetting curve and interval. The C++ test of the model must match them.
//   node fsrs-vectors.mjs            writes tests/quiz/data/fsrs-vectors.json
import { writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { fsrs, default_w } from 'ts-fsrs';
import { mulberry32 } from './lib/random.mjs';
import { REPO_DIR } from './lib/sources.mjs';

const OUTPUT = join(REPO_DIR, 'tests', 'quiz', 'data', 'fsrs-vectors.json');

const ELAPSED = [0, 0.25, 1, 2, 3, 5, 8, 13, 21, 40, 90, 365, 1000];

function histories(shortTerm, random) {
  const model = fsrs({ enable_fuzz: false, enable_short_term: shortTerm }).model;
  const cases = [];
  for (let n = 0; n < 40; n++) {
    const reviews = [];
    let state = null;
    const length = 2 + Math.floor(random() * 9);
    for (let i = 0; i < length; i++) {
      const rating = 1 + Math.floor(random() * 4);
      const elapsedDays = i === 0 ? 0 : ELAPSED[Math.floor(random() * ELAPSED.length)];
      state = model.step({ memoryState: state, rating, elapsedDays });
      reviews.push({ rating, elapsedDays, stability: state.stability, difficulty: state.difficulty });
    }
    cases.push({ shortTerm, reviews });
  }
  return cases;
}

function curve(random) {
  const model = fsrs({ enable_fuzz: false }).model;
  const points = [];
  for (let n = 0; n < 40; n++) {
    const stability = Math.round((0.01 + random() * 400) * 1000) / 1000;
    const elapsedDays = ELAPSED[Math.floor(random() * ELAPSED.length)];
    const retention = [0.7, 0.8, 0.85, 0.9, 0.95, 0.99][Math.floor(random() * 6)];
    points.push({
      stability,
      elapsedDays,
      retrievability: model.forgettingCurve({ stability, difficulty: 5 }, elapsedDays),
      retention,
      interval: model.nextInterval({ stability, difficulty: 5 }, retention),
    });
  }
  return points;
}

const random = mulberry32(20261224);
const vectors = {
  source: 'ts-fsrs 6.0.1, default parameters, no fuzz',
  weights: [...default_w],
  histories: [...histories(false, random), ...histories(true, random)],
  curve: curve(random),
};
writeFileSync(OUTPUT, JSON.stringify(vectors, null, 1) + '\n');
console.log(`fsrs-vectors: ${vectors.histories.length} histories, ${vectors.curve.length} curve points`);

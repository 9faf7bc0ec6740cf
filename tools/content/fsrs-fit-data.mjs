// Writes the test data of the game's memory-model fit: review histories of simulated players
// whose memory follows the model with known parameters, answered as the game grades them
// (again, hard, good), the parameters that the reference optimizer fits to them, and the
// reference's log loss of single items with those and with the default parameters. The C++ test
// checks that it predicts what the reference predicts, and that its own fit of the same histories
// reaches a log loss within 2 % of the reference's parameters.
//   node fsrs-fit-data.mjs            writes tests/quiz/data/fsrs-fit.json
import { writeFileSync } from 'node:fs';
import { join } from 'node:path';
import {
  FSRSBinding,
  FSRSBindingItem,
  FSRSBindingReview,
  computeParameters,
} from '@open-spaced-repetition/binding';
import { fsrs, default_w } from 'ts-fsrs';
import { mulberry32 } from './lib/random.mjs';
import { REPO_DIR } from './lib/sources.mjs';

const OUTPUT = join(REPO_DIR, 'tests', 'quiz', 'data', 'fsrs-fit.json');

// Gaps between two questions about one flag, in days: a game asks again the same day, the next
// day or after a few.
const GAPS = [0, 0, 1, 1, 1, 2, 2, 3, 4, 6, 9, 14];

// A player who forgets fast (first stabilities well under a day) and one who remembers long.
const PLAYERS = [
  {
    name: 'fast forgetting',
    weights: [0.15, 0.3, 0.45, 2, 6.8, 0.6, 2.2, 0.02, 1.2, 0.25, 1.1, 1.6, 0.08, 0.35, 1.6,
      0.5, 2, 0.5, 0.2, 0.1, 0.35],
  },
  {
    name: 'slow forgetting',
    weights: [0.6, 2.5, 4.5, 12, 5.5, 0.9, 2.6, 0.01, 1.9, 0.12, 0.9, 1.4, 0.06, 0.28, 1.8,
      0.6, 1.9, 0.55, 0.1, 0.06, 0.18],
  },
];

function histories(weights, random, flags) {
  const model = fsrs({ w: weights, enable_fuzz: false, enable_short_term: true }).model;
  const cards = [];
  for (let c = 0; c < flags; c++) {
    const reviews = [];
    let state = null;
    const length = 4 + Math.floor(random() * 10);
    for (let i = 0; i < length; i++) {
      const elapsedDays = i === 0 ? 0 : GAPS[Math.floor(random() * GAPS.length)];
      // The first sight of a flag is a guess among four; later answers follow the memory.
      const recalled = i === 0 ? random() < 0.25 : random() < model.forgettingCurve(state, elapsedDays);
      const rating = recalled ? (random() < 0.15 ? 2 : 3) : 1;
      state = model.step({ memoryState: state, rating, elapsedDays });
      reviews.push([rating, elapsedDays]);
    }
    cards.push(reviews);
  }
  return cards;
}

// The reference's items: every review a day or more after the previous one, with the history
// before it; `at` says where each one is (history, review).
function items(cards) {
  const found = [];
  cards.forEach((reviews, card) => {
    for (let i = 1; i < reviews.length; i++) {
      if (reviews[i][1] === 0) continue;
      const item = new FSRSBindingItem(
        reviews.slice(0, i + 1).map(([r, d]) => new FSRSBindingReview(r, d)),
      );
      found.push({ item, at: [card, i] });
    }
  });
  return found;
}

// The reference's log loss of single items, which pins down its predicted recall item by item.
// It evaluates only items after a flag's first review a day or more later (it fits the first
// stabilities to those separately), so the others are left out.
function itemLosses(binding, set, count) {
  const losses = [];
  for (const { item, at } of set) {
    if (item.longTermReviewCnt() < 2) continue;
    losses.push([...at, binding.evaluate([item]).logLoss]);
    if (losses.length === count) break;
  }
  return losses;
}

const random = mulberry32(20261231);
const players = [];
for (const player of PLAYERS) {
  const cards = histories(player.weights, random, 200);
  const set = items(cards);
  const fitted = await computeParameters(
    set.map(({ item }) => item),
    { enableShortTerm: true },
  );
  players.push({
    name: player.name,
    weights: player.weights,
    histories: cards,
    referenceWeights: fitted,
    referenceItemLosses: itemLosses(new FSRSBinding(fitted), set, 60),
    defaultItemLosses: itemLosses(new FSRSBinding([...default_w]), set, 60),
  });
  console.log(`fsrs-fit: ${player.name}: ${cards.length} histories, ${set.length} items`);
}
const data = {
  source: '@open-spaced-repetition/binding 0.5.0 computeParameters, same-day reviews on',
  players,
};
writeFileSync(OUTPUT, JSON.stringify(data) + '\n');

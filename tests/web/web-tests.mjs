// End-to-end tests of the browser build in headless Chromium: the desktop's e2e scripts played
// in the page (their outcome on the console), progress kept across reloads, real mouse, touch
// and key input on the canvas, a still screen drawing nothing, and the offline reload.
// Run by tests/web/run.sh (it builds the site and installs puppeteer-core); screenshots of the
// canvas go to $VEXILLA_WEB_SHOTS.
import assert from "node:assert/strict";
import { mkdirSync } from "node:fs";
import path from "node:path";
import { after, before, describe, test } from "node:test";
import { fileURLToPath } from "node:url";
import { launchBrowser, startServer } from "./harness.mjs";

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), "../..");
const site = process.env.VEXILLA_WEB_SITE;
const shots = process.env.VEXILLA_WEB_SHOTS;
assert.ok(site, "VEXILLA_WEB_SITE names the built site");
mkdirSync(shots, { recursive: true });

let server;
let address;
let browser;

before(async () => {
  ({ address, server } = await startServer(site, path.join(root, "tests/e2e")));
  browser = await launchBrowser();
});

after(async () => {
  if (browser) await browser.close();
  if (server) server.kill();
});

// A fresh profile (its own IndexedDB and caches) with one page of `viewport`, whose console
// lines are kept.
async function openPage(viewport = { width: 450, height: 800 }) {
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  await page.setViewport(viewport);
  page.lines = [];
  page.on("console", (message) => page.lines.push(message.text()));
  page.on("pageerror", (error) => page.lines.push("page error: " + error.message));
  return { context, page };
}

function url(options = {}) {
  const query = new URLSearchParams({ "no-offline": "", ...options });
  if (options.offline) query.delete("no-offline"), query.delete("offline");
  return address + "?" + query.toString();
}

async function waitFor(page, what, check, seconds = 30) {
  const end = Date.now() + seconds * 1000;
  for (;;) {
    const value = await check();
    if (value) return value;
    if (Date.now() > end) {
      // What the page showed then, for the one who reads the failure.
      await page.screenshot({ path: path.join(shots, "failed-" + what.replace(/[^\w]+/g, "-") +
        ".png") }).catch(() => {});
      throw new Error("waited " + seconds + " s for " + what + "; the console said:\n" +
        page.lines.join("\n"));
    }
    await new Promise((resolve) => setTimeout(resolve, 100));
  }
}

async function started(page) {
  await page.evaluate(() => window.vexilla.ready);
}

// Plays `script` (a file of tests/e2e) in the page and waits for its outcome, then for the
// browser's storage to hold what it saved.
async function playScript(page, script, options) {
  page.lines.length = 0;
  await page.goto(url({ script, seed: "1", ...options }));
  const outcome = await waitFor(page, script + " to end",
    () => page.lines.find((line) => line.startsWith("vexilla-script:")), 60);
  assert.equal(outcome, "vexilla-script: passed", page.lines.join("\n"));
  await waitFor(page, "the storage flush", () =>
    page.evaluate(() => !window.vexilla.storageBusy()));
}

// The centre of what shows `text` in page pixels, once something does and the screen's change
// has ended (a screen takes no input while it fades in, as the desktop's scripts wait too).
async function find(page, text, seconds) {
  const where = () => page.evaluate((wanted) => window.vexilla.find(wanted), text);
  await waitFor(page, "'" + text + "' on the screen", where, seconds);
  await settle();
  return waitFor(page, "'" + text + "' to stay on the screen", where, 1);
}

function settle() {
  return new Promise((resolve) => setTimeout(resolve, 800));
}

async function shot(page, name) {
  await page.screenshot({ path: path.join(shots, name + ".png") });
}

describe("scripts in the page", () => {
  test("a multiple-choice game goes on after a reload where it was left", async () => {
    const { context, page } = await openPage();
    await playScript(page, "quiz-restart-1.script", { lang: "de" });
    await shot(page, "quiz-restart-1");
    await playScript(page, "quiz-restart-2.script", { lang: "de" });
    await shot(page, "quiz-restart-2");
    await context.close();
  });

  test("a multiple-choice game is played to its result and back to the main menu", async () => {
    const { context, page } = await openPage();
    await playScript(page, "quiz-loss.script", { lang: "en" });
    await shot(page, "quiz-loss-main-menu");
    assert.equal(await page.evaluate(() => window.vexilla.saved("data2.dat",
      "player-data/quiz-modes/EuropeMultiple/best-progress")), "1");
    await context.close();
  });

  test("a table sorted keeps its order and place after a reload", async () => {
    const { context, page } = await openPage();
    await playScript(page, "table-en-1.script", { lang: "en" });
    await playScript(page, "table-en-2.script", { lang: "en" });
    await shot(page, "table-en-2");
    await context.close();
  });

  test("a failing check is reported as a failure", async () => {
    const { context, page } = await openPage();
    // The second script expects progress the first run never made.
    page.lines.length = 0;
    await page.goto(url({ script: "quiz-restart-2.script", seed: "1", lang: "de" }));
    const outcome = await waitFor(page, "the outcome",
      () => page.lines.find((line) => line.startsWith("vexilla-script:")), 60);
    assert.match(outcome, /^vexilla-script: failed: .*line \d+/);
    await context.close();
  });
});

describe("the player's input", () => {
  test("a mouse plays from the main menu into a quiz, and a still screen draws nothing",
    async () => {
      const { context, page } = await openPage();
      await page.goto(url({ lang: "en", seed: "1" }));
      await started(page);
      const europe = await find(page, "Europe");
      await shot(page, "main-menu");
      // A still screen draws nothing, and the loop sleeps: over a second of no input no frame is
      // drawn and no animation frame runs.
      const counts = () => page.evaluate(() => [window.vexilla.ticks(), window.vexilla.framesDrawn()]);
      await new Promise((resolve) => setTimeout(resolve, 500));
      const [ticks, drawn] = await counts();
      await new Promise((resolve) => setTimeout(resolve, 1000));
      const [ticksLater, drawnLater] = await counts();
      assert.equal(drawnLater, drawn, "frames drawn while the screen stood still");
      assert.equal(ticksLater, ticks, "animation frames that ran while the screen stood still");

      await page.mouse.click(europe.x, europe.y, { delay: 80 });
      const multiple = await find(page, "Multiple Choice");
      await page.mouse.click(multiple.x, multiple.y, { delay: 80 });
      await waitFor(page, "the quiz", () =>
        page.evaluate(() => window.vexilla.find("Multiple Choice") === null));
      await settle();
      assert.ok(await page.evaluate(() => window.vexilla.framesDrawn()) > drawnLater);
      await shot(page, "quiz-by-mouse");
      await context.close();
    });

  test("a spelling game is typed on the keyboard and its progress kept after a reload",
    async () => {
      const { context, page } = await openPage();
      await page.goto(url({ lang: "en", seed: "1" }));
      await started(page);
      await find(page, "Europe");
      await page.focus("canvas");
      // The first key takes the mode nearest to Europe's button; easy spelling is two to the
      // right of Multiple Choice (as keyboard-letters-easy-en.script plays it).
      for (const key of ["Tab", "Enter"]) await page.keyboard.press(key);
      await find(page, "Multiple Choice");
      for (const key of ["ArrowRight", "ArrowRight", "Enter"]) await page.keyboard.press(key);
      await waitFor(page, "the spelling question", () =>
        page.evaluate(() => window.vexilla.find("Continue") === null &&
          window.vexilla.find("Multiple Choice") === null));
      await settle();
      // The answer is saved as it is given, and the storage flushes that save.
      const flushes = await page.evaluate(() => window.vexilla.storageFlushes());
      await page.keyboard.type("Russia", { delay: 60 });
      await find(page, "Continue");
      await shot(page, "spelling-typed");
      await waitFor(page, "the storage flush", () => page.evaluate((before) =>
        window.vexilla.storageFlushes() > before && !window.vexilla.storageBusy(), flushes));
      await page.reload();
      await started(page);
      await find(page, "Europe");
      assert.equal(await page.evaluate(() =>
        window.vexilla.saved("data2.dat", "player-data/quiz-modes/EuropeEasy/progress")), "1");
      await context.close();
    });

  test("sound plays once the player has touched the page, as the browser's rule asks",
    async () => {
      const strict = await launchBrowser({ gesturePolicy: true });
      try {
        const page = await strict.newPage();
        page.lines = [];
        page.on("console", (message) => page.lines.push(message.text()));
        await page.setViewport({ width: 450, height: 800 });
        await page.goto(url({ lang: "en", seed: "1" }));
        await started(page);
        const audio = () => page.evaluate(() =>
          (Module.SDL2 && Module.SDL2.audioContext ? Module.SDL2.audioContext.state : "none"));
        // Nothing sounds before the first touch.
        assert.notEqual(await audio(), "running");
        const settings = await find(page, "Settings");
        await page.mouse.click(settings.x, settings.y, { delay: 80 });
        await waitFor(page, "the sound to run", async () => (await audio()) === "running", 10);
      } finally {
        await strict.close();
      }
    });

  test("the feedback mail opens in a new tab that cannot reach the game's page", async () => {
    const { context, page } = await openPage();
    await page.goto(url({ lang: "en", seed: "1" }));
    await started(page);
    const feedback = await find(page, "Feedback");
    await page.evaluate(() => {
      window.opened = [];
      window.open = (...args) => (window.opened.push(args), null);
    });
    await page.mouse.click(feedback.x, feedback.y, { delay: 80 });
    const opened = await waitFor(page, "the mail to open", () =>
      page.evaluate(() => (window.opened.length ? window.opened : null)), 10);
    assert.equal(opened.length, 1);
    const [address, target, features] = opened[0];
    assert.match(address, /^mailto:[^?]+@[^?]+\?subject=/);
    // A page names no platform in the subject (the desktop's says Linux).
    assert.equal(new URL(address).searchParams.get("subject"), "Vexilla: feedback");
    assert.equal(target, "_blank");
    assert.match(features, /noopener/);
    await context.close();
  });

  test("a phone's finger plays on a 390x844 screen at 3x", async () => {
    const { context, page } = await openPage({ width: 390, height: 844, deviceScaleFactor: 3,
      isMobile: true, hasTouch: true });
    await page.goto(url({ lang: "en", seed: "1" }));
    await started(page);
    const size = await page.evaluate(() => {
      const canvas = document.getElementById("canvas");
      return [canvas.width, canvas.height, canvas.clientWidth, canvas.clientHeight];
    });
    // The canvas fills the phone's page, with the device's pixels behind each CSS pixel.
    assert.deepEqual(size, [1170, 2532, 390, 844]);
    const europe = await find(page, "Europe");
    await shot(page, "phone-main-menu");
    await page.touchscreen.tap(europe.x, europe.y);
    const multiple = await find(page, "Multiple Choice");
    await page.touchscreen.tap(multiple.x, multiple.y);
    await waitFor(page, "the quiz", () =>
      page.evaluate(() => window.vexilla.find("Multiple Choice") === null));
    await settle();
    await shot(page, "phone-quiz");
    await context.close();
  });
});

describe("storage", () => {
  test("progress the browser cannot store is said on the page, until a later save is stored",
    async () => {
      const { context, page } = await openPage();
      await page.goto(url({ lang: "en", seed: "1" }));
      await started(page);
      await find(page, "Europe");
      const status = () => page.evaluate(() => {
        const line = document.getElementById("status");
        return line.hidden ? "" : line.textContent;
      });
      assert.equal(await status(), "");
      // IndexedDB refuses to take the data folder (a full quota, a private window's limits).
      await page.evaluate(() => {
        window.realSyncfs = FS.syncfs;
        FS.syncfs = (populate, done) => done(new Error("the quota is full"));
      });
      const background = (hidden) => page.evaluate((value) => {
        Object.defineProperty(document, "hidden", { value, configurable: true });
        document.dispatchEvent(new Event("visibilitychange"));
      }, hidden);
      await background(true);
      const said = await waitFor(page, "the failure on the page", status, 10);
      assert.match(said, /progress could not be stored.*the quota is full/);
      await shot(page, "storage-failed");
      // The storage takes the folder again: the next time the page is hidden it is flushed,
      // though the game has nothing new to write, and the line goes.
      await page.evaluate(() => (FS.syncfs = window.realSyncfs));
      await background(false);
      await background(true);
      await waitFor(page, "the line to go", async () => (await status()) === "", 10);
      await context.close();
    });
});

describe("offline", () => {
  test("after a first visit the game starts and plays with the network off", async () => {
    const { context, page } = await openPage();
    await page.goto(url({ lang: "en", offline: "1" }));
    await started(page);
    await find(page, "Europe");
    // The service worker has cached the build and controls the page.
    await waitFor(page, "the offline files", () =>
      page.evaluate(() => navigator.serviceWorker.controller !== null));
    await page.setOfflineMode(true);
    page.lines.length = 0;
    await page.reload();
    await started(page);
    const europe = await find(page, "Europe");
    await page.mouse.click(europe.x, europe.y, { delay: 80 });
    await find(page, "Multiple Choice");
    await shot(page, "offline-submenu");
    await page.setOfflineMode(false);
    await context.close();
  });
});


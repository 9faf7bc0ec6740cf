// The browser build's figures in headless Chromium on 127.0.0.1, one line each
// (`name value unit`), as bench/run.sh prints its own: the time from the page's load to the main
// menu's first frame (the first visit and a visit from the cache), the bytes a first visit
// moves, and the frames a still main menu draws in two seconds. Run by bench/web/run.sh.
import { launchBrowser, startServer } from "../../tests/web/harness.mjs";

const site = process.env.VEXILLA_WEB_SITE;
const { address, server } = await startServer(site);
const browser = await launchBrowser();

// Loads the page and waits until the main menu has drawn: milliseconds from the navigation's
// start, by the page's own clock.
async function untilMainMenu(page, url) {
  await page.goto(url);
  await page.evaluate(() => window.vexilla.ready);
  await page.waitForFunction(() => window.vexilla.find("Europe") !== null && window.vexilla.framesDrawn() > 0,
    { polling: "raf", timeout: 30000 });
  return page.evaluate(() => performance.now());
}

try {
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  // A phone of the hd picture class: 360x640 CSS pixels at 2x (720x1280 device pixels).
  await page.setViewport({ width: 360, height: 640, deviceScaleFactor: 2, isMobile: true,
    hasTouch: true });
  const session = await page.createCDPSession();
  await session.send("Network.enable");
  let bytes = 0;
  session.on("Network.loadingFinished", (event) => (bytes += event.encodedDataLength));

  const first = await untilMainMenu(page, address + "?lang=en");
  const resourceClass = await page.evaluate(() => Module._vexilla_resource_class(
    document.getElementById("canvas").width, document.getElementById("canvas").height));
  await page.waitForFunction(() => navigator.serviceWorker.controller !== null, { timeout: 30000 });
  const firstBytes = bytes;
  const cached = await untilMainMenu(page, address + "?lang=en");

  const drawn = await page.evaluate(() => window.vexilla.framesDrawn());
  await new Promise((resolve) => setTimeout(resolve, 2000));
  const stillFrames = (await page.evaluate(() => window.vexilla.framesDrawn())) - drawn;

  console.log(`web_first_visit_to_main_menu ${first.toFixed(0)} ms`);
  console.log(`web_cached_visit_to_main_menu ${cached.toFixed(0)} ms`);
  console.log(`web_first_visit_bytes ${firstBytes} bytes (picture class ${resourceClass})`);
  console.log(`web_still_main_menu_frames_in_2s ${stillFrames} frames`);
} finally {
  await browser.close();
  server.kill();
}

// The page around the game (vexilla.js): it sizes the canvas, mounts the data folder in
// IndexedDB and loads it, loads the content its screen class needs, passes the options of its
// address to the game, wakes the game's loop on input and says on the page when the progress
// could not be stored. window.vexilla answers the page's tests.
"use strict";

(function () {
  const canvas = document.getElementById("canvas");
  const status = document.getElementById("status");
  const params = new URLSearchParams(location.search);
  const ready = {};
  ready.promise = new Promise((resolve) => (ready.resolve = resolve));

  function say(text) {
    status.textContent = text;
    status.hidden = !text;
  }

  // The canvas fills a portrait page (a phone); on a page wider than 9:16 it is the largest
  // 9:16 portrait area, as the desktop window is. Its drawing buffer has the device's pixels.
  function layout() {
    const width = window.innerWidth;
    const height = window.innerHeight;
    let cssWidth = width;
    let cssHeight = height;
    if (width * 16 > height * 9) cssWidth = Math.floor((height * 9) / 16);
    canvas.style.width = cssWidth + "px";
    canvas.style.height = cssHeight + "px";
    return { cssWidth, cssHeight };
  }
  const first = layout();
  const ratio = window.devicePixelRatio || 1;
  canvas.width = Math.round(first.cssWidth * ratio);
  canvas.height = Math.round(first.cssHeight * ratio);
  // Before the game's own resize handler, which reads the canvas's CSS size.
  window.addEventListener("resize", layout);

  // The options the address may give: a script of the served scripts/ folder and its seed, the
  // language. Anything else in the address is ignored.
  function gameArguments() {
    const args = [];
    const seed = params.get("seed");
    if (seed !== null && /^[0-9]{1,10}$/.test(seed)) args.push("--seed", seed);
    const language = params.get("lang") || navigator.language || "";
    if (/^[A-Za-z]{2,3}([-_][A-Za-z0-9]{2,8})*$/.test(language)) args.push("--lang", language);
    // A script's screenshots go to a folder in memory (the tests take the page's own).
    if (params.has("script")) args.push("--script", "/script.txt", "--shots", "/shots");
    return args;
  }

  function scriptName() {
    const name = params.get("script");
    if (name === null) return null;
    if (!/^[A-Za-z0-9_-][A-Za-z0-9._-]*\.script$/.test(name)) {
      throw new Error("the script name '" + name + "' is not a plain .script file name");
    }
    return name;
  }

  async function fetchBytes(url) {
    const response = await fetch(url);
    if (!response.ok) throw new Error(url + ": " + response.status + " " + response.statusText);
    return new Uint8Array(await response.arrayBuffer());
  }

  // A content package: its data file and the metadata naming the files in it.
  async function loadPackage(name) {
    const [metadata, data] = await Promise.all([
      fetch("content-" + name + ".json").then((response) => {
        if (!response.ok) throw new Error("content-" + name + ".json: " + response.status);
        return response.json();
      }),
      fetchBytes("content-" + name + ".data"),
    ]);
    for (const file of metadata.files) {
      const folder = file.filename.substring(0, file.filename.lastIndexOf("/"));
      FS.mkdirTree(folder);
      FS.writeFile(file.filename, data.subarray(file.start, file.end), { canOwn: true });
    }
  }

  // The sets the game's search paths name for its picture class (sd always; hd from 1; xd 2).
  function packagesFor(resourceClass) {
    const names = ["sd"];
    if (resourceClass >= 1) names.push("hd");
    if (resourceClass >= 2) names.push("xd");
    return names;
  }

  // The saved progress from IndexedDB into the data folder, before the game reads it. A browser
  // without IndexedDB (some private windows) still plays, and the page says nothing is kept.
  function mountDataFolder() {
    FS.mkdir("/data");
    FS.mount(IDBFS, {}, "/data");
    return new Promise((resolve) => {
      FS.syncfs(true, (error) => {
        if (error) {
          say("Saved progress cannot be read in this browser; it will not be kept.");
          console.error("vexilla-page: the data folder could not be loaded: " + error);
        }
        resolve();
      });
    });
  }

  async function writeScript() {
    const name = scriptName();
    if (name !== null) FS.writeFile("/script.txt", await fetchBytes("scripts/" + name));
  }

  // Once the program's runtime is up: the data folder, the content and the script, then the
  // game's main.
  let started = false;
  let packages = [];
  async function start() {
    try {
      await mountDataFolder();
      const resourceClass = Module._vexilla_resource_class(canvas.width, canvas.height);
      packages = packagesFor(resourceClass);
      await Promise.all([...packages.map(loadPackage), writeScript()]);
    } catch (error) {
      say("The game could not be loaded: " + error.message);
      console.error("vexilla-page: " + error.message);
      return;
    }
    Module.callMain(gameArguments());
    started = true;
    ready.resolve();
    keepOffline(packages);
  }

  let storageFailed = false;
  function storageFlushed(error) {
    if (error) {
      storageFailed = true;
      say("Your progress could not be stored in this browser: " + error);
    } else if (storageFailed) {
      storageFailed = false;
      say("");
    }
  }

  // Input wakes the game's loop, which sleeps while its screen stands still.
  function wake() {
    if (started) Module._vexilla_wake();
  }
  for (const type of ["pointerdown", "pointermove", "pointerup", "touchstart", "touchmove",
    "touchend", "mousedown", "mousemove", "mouseup", "keydown", "keyup", "wheel", "resize",
    "focus"]) {
    window.addEventListener(type, wake, { capture: true, passive: true });
  }
  canvas.addEventListener("pointerdown", () => canvas.focus());
  // Hidden (another tab, the phone's home screen) or closing: the game saves.
  document.addEventListener("visibilitychange", () => {
    if (started) Module._vexilla_background(document.hidden ? 1 : 0);
  });
  window.addEventListener("pagehide", () => {
    if (started) Module._vexilla_background(1);
  });

  window.Module = {
    canvas,
    noInitialRun: true,
    print: (line) => console.log(line),
    printErr: (line) => console.error(line),
    vexillaStorageFlushed: storageFlushed,
    onRuntimeInitialized: start,
    onAbort: (reason) => say("The game stopped: " + reason),
  };

  // For the page's tests and benchmarks.
  window.vexilla = {
    ready: ready.promise,
    framesDrawn: () => Module._vexilla_frames_drawn(),
    ticks: () => Module._vexilla_ticks(),
    storageBusy: () => Module._vexilla_storage_busy() !== 0,
    storageFlushes: () => Module._vexilla_storage_flushes(),
    // A value the game saved (a file of the data folder and a key path in it); "" for none.
    saved: (file, keyPath) => {
      const strings = [file, keyPath].map((text) => Module.stringToNewUTF8(text));
      const value = Module.UTF8ToString(Module._vexilla_saved_value(...strings));
      strings.forEach((pointer) => Module._free(pointer));
      return value;
    },
    // The centre of the topmost thing showing `text`, in CSS pixels of the page; null if none.
    find: (text) => {
      const pointer = Module.stringToNewUTF8(text);
      const found = Module.UTF8ToString(Module._vexilla_find_text(pointer));
      Module._free(pointer);
      if (!found) return null;
      const [x, y] = found.split(" ").map(Number);
      const box = canvas.getBoundingClientRect();
      return { x: box.left + x, y: box.top + y };
    },
  };

  // Offline play once the game runs (a test page may ask for none with ?no-offline).
  function keepOffline(packages) {
    if (!("serviceWorker" in navigator) || params.has("no-offline")) return;
    navigator.serviceWorker.register("service-worker.js?packages=" + packages.join(","))
      .catch((error) => console.error("vexilla-page: no offline play: " + error));
  }
})();

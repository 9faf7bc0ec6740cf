// What the browser tests and the browser benchmark share: the site's server on a free port and
// the installed Chromium driven by puppeteer-core (installed in the build tree by run.sh, named
// by $VEXILLA_WEB_NODE).
import { spawn } from "node:child_process";
import { createRequire } from "node:module";
import path from "node:path";
import { fileURLToPath } from "node:url";

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), "../..");
const puppeteer = createRequire(path.join(process.env.VEXILLA_WEB_NODE, "/"))("puppeteer-core");

// serve.py for `site` (and the scripts of `scripts`, if given) on a free port of 127.0.0.1;
// resolves to { address, server } once its first line gives the address.
export function startServer(site, scripts) {
  const args = [path.join(root, "scripts/web/serve.py"), site, "--port", "0"];
  if (scripts) args.push("--scripts", scripts);
  return new Promise((resolve, reject) => {
    const server = spawn("python3", args, { stdio: ["ignore", "pipe", "inherit"] });
    server.on("error", reject);
    server.stdout.setEncoding("utf8");
    server.stdout.once("data", (line) => {
      const match = /(http:\/\/127\.0\.0\.1:\d+\/)/.exec(line);
      if (match) resolve({ address: match[1], server });
      else reject(new Error("serve.py said: " + line));
    });
  });
}

// Sound may start without a gesture (scripts play in the page untouched), unless
// `gesturePolicy` asks for the browser's own rule: sound only after the first touch or key.
export function launchBrowser({ gesturePolicy = false } = {}) {
  // Root on a build machine has no sandbox; WebGL through the software rasterizer.
  const args = ["--no-sandbox", "--use-angle=swiftshader", "--enable-unsafe-swiftshader"];
  if (!gesturePolicy) args.push("--autoplay-policy=no-user-gesture-required");
  return puppeteer.launch({
    executablePath: process.env.VEXILLA_CHROMIUM || "/usr/bin/chromium",
    headless: true,
    args,
  });
}

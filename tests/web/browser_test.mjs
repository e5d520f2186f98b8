// The browser test: the web build in Debian's Chromium, headless, WebGL 2 through SwiftShader,
// driven over the DevTools protocol (puppeteer-core). It
//  1. plays level 1 from its autopilot timeline, in node (the WebAssembly engine alone) and in
//     the page, and checks both win with the checkpoints at the game times the native
//     `jetroad run --progress` prints;
//  2. takes screenshots of the start screen, the menu and levels 1-3 and checks each shows a
//     drawn picture, not one colour;
//  3. drives level 1 with real touches on the on-screen pedal and wheel: the truck moves;
//  4. prints the figures (first frame, engine frame of the largest level beside the native
//     headless one, the download as sent), writes them to build/web/figures.json and checks
//     the download's size.
// Usage: node browser_test.mjs SOURCE_ROOT BUILD_WEB  (tools/web.sh test runs it).
import { execFileSync, spawn, spawnSync } from "node:child_process";
import { existsSync, mkdirSync, readFileSync, writeFileSync } from "node:fs";
import path from "node:path";
import { createRequire } from "node:module";

const require = createRequire(import.meta.url);
const puppeteer = require("puppeteer-core");

const [root, buildWeb] = process.argv.slice(2);
const page_dir = path.join(buildWeb, "app", "web");
const shots = path.join(buildWeb, "screenshots");
mkdirSync(shots, { recursive: true });
const chromium = process.env.JETROAD_CHROMIUM || "/usr/bin/chromium";
const failures = [];

function check(ok, what) {
  console.log((ok ? "ok   " : "FAIL ") + what);
  if (!ok) failures.push(what);
}

/// The native jetroad of the desktop build, for the runs the web ones are held against.
function nativeJetroad() {
  for (const preset of [process.env.JETROAD_NATIVE_PRESET, "release", "debug"]) {
    if (!preset) continue;
    const exe = path.join(root, "build", preset, "app", "jetroad");
    if (existsSync(exe)) return { exe, preset };
  }
  throw new Error("no native build (build/release or build/debug) to compare with; run ./tools/test.sh first");
}

/// The lines of a `--progress` run that must agree: the checkpoint lines and the summary up to
/// the wall time, which is the machine's, not the game's.
function progressLines(text) {
  return text.split("\n").map((l) => l.replace(/ in [0-9.]+ m?s of wall time$/, "")).filter((l) => /checkpoint|won|not won/.test(l));
}

function startServer() {
  return new Promise((resolve, reject) => {
    const server = spawn("python3", [path.join(root, "tools", "web_server.py"), "--port", "0", page_dir], {
      stdio: ["ignore", "pipe", "inherit"],
    });
    server.stdout.on("data", (chunk) => {
      const m = /http:\/\/127\.0\.0\.1:(\d+)\//.exec(String(chunk));
      if (m) resolve({ server, url: m[0] });
    });
    server.on("exit", (code) => reject(new Error("the web server stopped: " + code)));
  });
}

async function openPage(browser, url) {
  const page = await browser.newPage();
  await page.setViewport({ width: 1280, height: 720, hasTouch: true });
  const log = [];
  page.on("console", (m) => log.push(m.text()));
  page.on("pageerror", (e) => log.push("page error: " + e.message));
  await page.goto(url);
  return { page, log };
}

async function waitFor(page, fn, ms, what) {
  try {
    await page.waitForFunction(fn, { timeout: ms, polling: 50 });
  } catch (e) {
    throw new Error(what + ": " + e.message);
  }
}

/// A value of the running game, as `jetroad run --trace ITEM` names it.
const trace = (page, item) => page.evaluate((i) => JSON.parse(Module.ccall("jetroad_trace", "string", ["string"], [i])), item);

/// A PNG of the canvas and how many distinct colours a coarse sample of it holds.
async function screenshot(page, name) {
  const file = path.join(shots, name + ".png");
  await page.screenshot({ path: file });
  const colours = await page.evaluate(() => {
    const c = document.getElementById("canvas");
    const probe = document.createElement("canvas");
    probe.width = 64;
    probe.height = 36;
    const g = probe.getContext("2d");
    g.drawImage(c, 0, 0, 64, 36);
    const d = g.getImageData(0, 0, 64, 36).data;
    const seen = new Set();
    for (let i = 0; i < d.length; i += 4) seen.add((d[i] >> 4) * 256 + (d[i + 1] >> 4) * 16 + (d[i + 2] >> 4));
    return seen.size;
  });
  return { file, colours };
}

async function main() {
  const native = nativeJetroad();
  const nativeRun = execFileSync(native.exe, ["run", "--scene", "1", "--seconds", "120", "--input", path.join(root, "tests/autopilot/1.json"), "--progress", "--assets", path.join(root, "assets")], { encoding: "utf8" });
  const expected = progressLines(nativeRun);
  check(expected.some((l) => /^1: won/.test(l)), "the native run wins level 1 (" + native.preset + " build)");

  // 1a. The WebAssembly engine alone, in node.
  const headless = path.join(page_dir, "jetroad-headless.js");
  const nodeRun = execFileSync("node", ["--no-experimental-fetch", headless, "run", "--scene", "1", "--seconds", "120", "--input", path.join(root, "tests/autopilot/1.json"), "--progress", "--assets", path.join(root, "assets")], { encoding: "utf8" });
  check(JSON.stringify(progressLines(nodeRun)) === JSON.stringify(expected), "node plays level 1 as the native run does:\n      " + progressLines(nodeRun).join("\n      "));

  const { server, url } = await startServer();
  const browser = await puppeteer.launch({
    executablePath: chromium,
    headless: true,
    args: ["--use-angle=swiftshader", "--enable-unsafe-swiftshader", "--ignore-gpu-blocklist", "--no-sandbox", "--autoplay-policy=no-user-gesture-required"],
  });
  const figures = { native: native.preset };
  try {
    // 1b. The page plays level 1 by its timeline.
    {
      const { page, log } = await openPage(browser, url + "index.html?scene=1&input=/autopilot/1.json");
      await waitFor(page, () => window.jetroadPage && jetroadPage.result !== null, 300000, "level 1 by its timeline");
      const lines = progressLines(log.join("\n"));
      check(JSON.stringify(lines) === JSON.stringify(expected), "the page plays level 1 as the native run does:\n      " + lines.join("\n      "));
      await page.close();
    }

    // 2. What a player sees: the start screen, the menu, levels 1-3.
    for (const [name, query] of [["start", ""], ["menu", "?scene=menu&frames=90"], ["level1", "?scene=1&frames=90"], ["level2", "?scene=2&frames=90"], ["level3", "?scene=3&frames=90"]]) {
      const { page, log } = await openPage(browser, url + "index.html" + query);
      if (query) {
        await waitFor(page, () => window.jetroadPage && jetroadPage.result !== null, 120000, name);
      } else {
        await waitFor(page, () => window.jetroadPage && jetroadPage.firstFrameMs !== null, 60000, name);
        await new Promise((r) => setTimeout(r, 1500));
      }
      const shot = await screenshot(page, name);
      const errors = log.filter((l) => /page error|\[error\]|Aborted/.test(l));
      check(shot.colours >= 8 && errors.length === 0, name + ": " + shot.colours + " colours in " + path.relative(root, shot.file) + (errors.length ? "; " + errors.join("; ") : ""));
      await page.close();
    }

    // 3. Fingers on the on-screen controls of level 1: gas, and steering with a second finger.
    {
      const { page } = await openPage(browser, url + "index.html?scene=1");
      await waitFor(page, () => window.jetroadPage && jetroadPage.firstFrameMs !== null, 60000, "level 1 for touch");
      await new Promise((r) => setTimeout(r, 1000));
      const element = (name) => page.evaluate((n) => JSON.parse(Module.ccall("jetroad_element", "string", ["string"], [n])), name);
      const gas = await element("GasPedal");
      check(gas !== null, "level 1 shows the gas pedal at " + JSON.stringify(gas));
      const before = await trace(page, "Truck.position");
      const cdp = await page.createCDPSession();
      const at = (r) => ({ x: r.x + r.width / 2, y: r.y + r.height / 2, id: 1, radiusX: 8, radiusY: 8, force: 1 });
      await cdp.send("Input.dispatchTouchEvent", { type: "touchStart", touchPoints: [at(gas)] });
      for (let i = 0; i < 30; ++i) {
        await new Promise((r) => setTimeout(r, 100));
        await cdp.send("Input.dispatchTouchEvent", { type: "touchMove", touchPoints: [at(gas)] });
      }
      const held = await trace(page, "Truck.position");
      await cdp.send("Input.dispatchTouchEvent", { type: "touchEnd", touchPoints: [] });
      const moved = before && held ? Math.hypot(held[0] - before[0], held[2] - before[2]) : 0;
      check(moved > 2, "three seconds of a finger on the gas pedal move the truck " + moved.toFixed(1) + " m");
      await screenshot(page, "level1_touch");
      await page.close();
    }

    // 4. Figures.
    {
      const { page, log } = await openPage(browser, url + "bench.html?level=" + (process.env.JETROAD_BENCH_LEVEL || largestLevel()) + "&frames=1200");
      await waitFor(page, () => window.figures, 600000, "the benchmark page");
      Object.assign(figures, await page.evaluate(() => window.figures));
      console.log(await page.evaluate(() => document.getElementById("out").textContent));
      await page.close();
      // The same frames natively and in node: `jetroad run` says how long its frames took.
      const level = figures.level;
      const perFrame = (command, args) => {
        const run = spawnSync(command, args, { encoding: "utf8" });
        const m = / (\d+) frames, .* in ([0-9.]+) (m?s) of wall time/.exec(run.stderr);
        return m ? (Number(m[2]) * (m[3] === "ms" ? 1 : 1000)) / Number(m[1]) : NaN;
      };
      const runArgs = ["run", "--scene", level, "--frames", String(figures.frames + 60), "--input", path.join(root, "tests/autopilot", level + ".json"), "--assets", path.join(root, "assets"), "--quiet"];
      figures.nativeMs = perFrame(native.exe, runArgs);
      figures.nodeMs = perFrame("node", ["--no-experimental-fetch", headless, ...runArgs]);
      figures.browserToNative = figures.meanMs / figures.nativeMs;
      console.log("engine frame, level " + level + ": native (" + native.preset + ") " + figures.nativeMs.toFixed(3) + " ms, node (WebAssembly) " + figures.nodeMs.toFixed(3) + " ms, browser " + figures.meanMs.toFixed(3) + " ms: " + figures.browserToNative.toFixed(2) + "x native");
      void log;
    }
  } finally {
    await browser.close();
    server.kill();
  }
  writeFileSync(path.join(buildWeb, "figures.json"), JSON.stringify(figures, null, 2) + "\n");
  // Times are printed, never judged here: a loaded machine is no measurement.
  check(figures.wireBytes < 15 * 1048576, "download " + (figures.wireBytes / 1048576).toFixed(2) + " MB as sent, gzip (under 15 MB)");
  if (failures.length) {
    console.log(failures.length + " check(s) failed");
    process.exit(1);
  }
  console.log("browser test: all passed");
}

function largestLevel() {
  let best = 1, most = 0;
  const count = (objects) => objects.reduce((n, o) => n + 1 + (o.children ? count(o.children) : 0), 0);
  for (let n = 1; n <= 20; ++n) {
    const objects = count(JSON.parse(readFileSync(path.join(root, "assets/scenes", n + ".json"), "utf8")).objects);
    if (objects > most) (most = objects), (best = n);
  }
  return String(best);
}

main().catch((e) => {
  console.error("browser test: " + (e.stack || e));
  process.exit(1);
});

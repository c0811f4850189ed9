// Browser figures for bench.sh: time from the start of the load to the first frame, and
// the frame intervals while level 1 plays, in headless Chromium with software WebGL.
// Each repeat is a browser of its own.
//   node bench.js URL [REPEATS]   prints JSON: one record a repeat
"use strict";
const { chromium } = require("playwright-core");
const { execFileSync } = require("child_process");

const url = process.argv[2];
const repeats = Number(process.argv[3] || 1);
const args = ["--use-gl=angle", "--use-angle=swiftshader", "--enable-unsafe-swiftshader",
  "--disable-background-networking", "--disable-component-update", "--disable-sync", "--no-first-run"];
if (process.getuid && process.getuid() === 0) args.push("--no-sandbox");
// Intervals between animation frames, as many as the desktop's run has.
const kIntervals = 300;

async function once(executablePath) {
  const browser = await chromium.launch({ executablePath, headless: true, args });
  const page = await browser.newPage({ viewport: { width: 915, height: 412 }, deviceScaleFactor: 2 });
  await page.goto(url, { waitUntil: "commit" });
  await page.waitForFunction(() => window.swordbow && window.swordbow.firstFrame, null, { timeout: 60000 });
  const firstFrameMs = await page.evaluate(() => window.swordbow.firstFrame);
  await page.evaluate(() => window.swordbow.console("load 1"));
  await page.waitForTimeout(1000);
  const intervals = await page.evaluate((n) => new Promise((done) => {
    const stamps = [];
    const tick = (t) => { stamps.push(t); if (stamps.length <= n) requestAnimationFrame(tick); else done(stamps); };
    requestAnimationFrame(tick);
  }).then((s) => s.slice(1).map((t, i) => t - s[i])), kIntervals);
  await browser.close();
  return { firstFrameMs, intervals };
}

async function main() {
  const executablePath = execFileSync("sh", ["-c", "command -v chromium"]).toString().trim();
  const runs = [];
  for (let i = 0; i < repeats; ++i) runs.push(await once(executablePath));
  console.log(JSON.stringify(runs));
}
main().catch((e) => { console.error(e.message); process.exit(1); });

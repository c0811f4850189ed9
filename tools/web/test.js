// The browser build played in Debian's Chromium: test.sh serves OUT and runs this.
//   node test.js URL SHOTS_DIR
// Steps: load, PLAY, the ad card closed by the browser's back, the right touch pad held,
// pause and resume, level 1 won by its recorded run, a reload that finds level 2 open,
// recorded runs of later worlds ending as on the desktop, a kill in the middle of play
// that keeps the last win, and a start offline.
"use strict";
const { chromium } = require("playwright-core");
const fs = require("fs");
const path = require("path");
const { execFileSync } = require("child_process");

const [url, shots] = process.argv.slice(2);
const repo = path.resolve(__dirname, "../..");

function chromiumPath() {
  for (const name of ["chromium", "chromium-browser"]) {
    try { return execFileSync("sh", ["-c", "command -v " + name]).toString().trim(); } catch (e) {}
  }
  throw new Error("no chromium on PATH");
}

const args = ["--use-gl=angle", "--use-angle=swiftshader", "--enable-unsafe-swiftshader",
  "--disable-background-networking", "--disable-component-update", "--disable-sync",
  "--no-first-run", "--autoplay-policy=no-user-gesture-required"];
if (process.getuid && process.getuid() === 0) args.push("--no-sandbox");  // root has no sandbox

function check(ok, what) {
  if (!ok) throw new Error(what);
  console.log("ok: " + what);
}

// A recorded run (tests/replays) as console lines: the run state of a fresh start, the
// level, then per frame its axis and the presses made before it (a jump letter presses
// jump, s and b tap the HUD's sword and bow). Also the end state the desktop recorded
// and the run's length in frames.
function replay(level) {
  const file = path.join(repo, "tests/replays", "level" + String(level).padStart(2, "0") + ".replay");
  const text = fs.readFileSync(file, "utf8");
  const hash = /^hash ([0-9a-f]{16})$/m.exec(text)[1];
  const state = /^state (.*)$/m.exec(text)[1];
  const lines = ["set Attack.health4player 80", "set Attack.SkinSelect 0", "set PlayerMovement.BowUse 9",
    "set PlayerMovement.runSpeed 100", "set skinchangingscript.skincounter 1", "load " + level];
  let frames = 0;
  for (const w of text.split("\ninputs\n")[1].trim().split(/\s+/)) {
    const m = /^(\d+)([LR.])([a-z]*)$/.exec(w);
    if (!m) throw new Error(file + ": cannot read " + w);
    lines.push("axis Horizontal " + { L: -1, R: 1, ".": 0 }[m[2]]);
    if (m[3].includes("j")) lines.push("down Jump");
    if (m[3].includes("s")) lines.push("press Sword");
    if (m[3].includes("b")) lines.push("press Bow");
    lines.push("frames 1");
    if (Number(m[1]) > 1) lines.push("frames " + (Number(m[1]) - 1));
    frames += Number(m[1]);
  }
  lines.push("axis Horizontal 0");
  return { lines, hash, state, frames };
}

// The end state as the desktop's replay test writes it (x and y in thousandths), and its
// 64-bit FNV-1a hash.
function endState(x, y, health, arrows, enemies, frames) {
  const thousandths = (v) => {
    const milli = Math.sign(v) * Math.round(Math.abs(v) * 1000);
    const a = Math.abs(milli);
    return (milli < 0 ? "-" : "") + Math.floor(a / 1000) + "." + String(a % 1000).padStart(3, "0");
  };
  const text = "x=" + thousandths(x) + " y=" + thousandths(y) + " health=" + health + " arrows=" + arrows +
    " enemies=" + enemies + " frames=" + frames;
  let h = 14695981039346656037n;
  for (const c of Buffer.from(text)) h = BigInt.asUintN(64, (h ^ BigInt(c)) * 1099511628211n);
  return { text, hash: h.toString(16).padStart(16, "0") };
}

// Plays a level's recorded run in one call, so that no frame of the browser's own comes
// between its frames, and compares where it ends with the desktop's recording.
async function playRecordedRun(page, level) {
  const recorded = replay(level);
  // The end state is read in the same call: the browser's next frame goes on playing.
  const reads = ["where PlayerMovement", "get Attack.health4player", "get PlayerMovement.BowUse", "tagged Enemy"];
  const lines = [...recorded.lines, ...reads];
  const answers = await page.evaluate((ls) => ls.map((l) => window.swordbow.console(l).trim()), lines);
  const failed = answers.findIndex((a) => a.startsWith("error"));
  if (failed >= 0) throw new Error(lines[failed] + ": " + answers[failed]);
  const [where, health, arrows, enemies] = answers.slice(-reads.length);
  const [x, y] = where.split(" ").slice(2, 4).map(Number);
  const value = (answer) => Number(answer.split(" = ")[1]);
  const end = endState(x, y, value(health), value(arrows), value(enemies), recorded.frames);
  check(end.hash === recorded.hash, "level " + level + "'s recorded run ends as on the desktop: " + end.text +
    (end.hash === recorded.hash ? "" : " (hash " + end.hash + "), recorded " + recorded.state + " (hash " + recorded.hash + ")"));
}

async function run(page, line) {
  const answer = await page.evaluate((l) => window.swordbow.console(l), line);
  if (answer.startsWith("error")) throw new Error(line + ": " + answer);
  return answer.trim();
}

async function started(page) {
  await page.waitForFunction(() => window.swordbow && window.swordbow.firstFrame, null, { timeout: 60000 });
  return page.evaluate(() => window.swordbow.firstFrame);
}

async function heroX(page) {
  const where = await run(page, "where PlayerMovement");
  return Number(where.split(" ")[2]);
}

// A WebGL canvas reads back empty once drawn, so the colours are counted on the screenshot.
async function notBlank(page, file) {
  const png = await page.screenshot({ path: file });
  const colours = await page.evaluate(async (data) => {
    const img = new Image();
    img.src = "data:image/png;base64," + data;
    await img.decode();
    const g = document.createElement("canvas");
    g.width = 96; g.height = 48;
    const x = g.getContext("2d");
    x.drawImage(img, 0, 0, 96, 48);
    const d = x.getImageData(0, 0, 96, 48).data, seen = new Set();
    for (let i = 0; i < d.length; i += 4) seen.add(d[i] >> 4 << 8 | d[i + 1] >> 4 << 4 | d[i + 2] >> 4);
    return seen.size;
  }, png.toString("base64"));
  check(colours > 8, path.basename(file) + " shows a picture (" + colours + " colours)");
}

async function waitFor(page, line, want, ms) {
  const until = Date.now() + ms;
  let last = "";
  while (Date.now() < until) {
    last = await run(page, line);
    if (want(last)) return last;
    await page.waitForTimeout(100);
  }
  throw new Error(line + ": still " + last);
}

// One browser profile for the whole test, so that a killed browser starts again with the
// storage it had.
const profile = fs.mkdtempSync(path.join(require("os").tmpdir(), "swordbow-web-"));

async function open() {
  const context = await chromium.launchPersistentContext(profile, { executablePath: chromiumPath(),
    headless: true, args, viewport: { width: 915, height: 412 }, deviceScaleFactor: 2, hasTouch: true,
    isMobile: true });
  const page = context.pages()[0] || await context.newPage();
  page.on("pageerror", (e) => console.log("page error: " + e.message));
  await page.goto(url, { waitUntil: "commit", timeout: 90000 });
  const first = await started(page);
  return { context, page, first };
}

// Killed in the middle of play: the browser and its renderers end at once, no page events.
function killBrowser() {
  const pids = execFileSync("pgrep", ["-f", "--", "--user-data-dir=" + profile]).toString().trim().split(/\s+/);
  for (const pid of pids) { try { process.kill(Number(pid), "SIGKILL"); } catch (e) {} }
}

async function main() {
  fs.mkdirSync(shots, { recursive: true });
  let { context, page, first } = await open();
  check(first > 0, "loads and draws its first frame " + Math.round(first) + " ms after the start of the load");
  await notBlank(page, path.join(shots, "menu-915x412.png"));

  // PLAY sits at the middle of the screen, 42 % of the way down (main menu layout).
  await page.touchscreen.tap(915 * 0.5, 412 * 0.42);
  await waitFor(page, "status", (s) => s.startsWith("scene = 1"), 10000);
  check(true, "a tap on PLAY starts level 1");
  await page.waitForTimeout(2500);  // the card's close button wakes after two seconds
  await page.screenshot({ path: path.join(shots, "card.png") });
  await page.goBack().catch(() => {});
  await page.waitForTimeout(300);
  // A new player's first level shows the Controls screen once; its OK sits at the middle,
  // 79 % of the way down. Where it does not show, the tap lands on the level's sky.
  await page.touchscreen.tap(915 * 0.5, 412 * 0.786);
  await page.waitForTimeout(300);

  const before = await heroX(page);
  // The right pad: the second of the two at the bottom left (the level's touch layout).
  const pad = { x: 915 * 0.115, y: 412 * 0.905 };
  const cdp = await context.newCDPSession(page);
  await cdp.send("Input.dispatchTouchEvent", { type: "touchStart", touchPoints: [pad] });
  await page.waitForTimeout(1000);
  await notBlank(page, path.join(shots, "level1-915x412.png"));
  await cdp.send("Input.dispatchTouchEvent", { type: "touchEnd", touchPoints: [] });
  const after = await heroX(page);
  check(after > before + 0.5, "holding the right pad moves the hero from " + before + " to " + after);

  await page.keyboard.press("Escape");
  await page.waitForTimeout(300);
  check((await run(page, "status")).includes("timescale = 0 "), "Escape pauses the level");
  await page.keyboard.press("Escape");
  await page.waitForTimeout(300);
  check((await run(page, "status")).includes("timescale = 1 "), "Escape again resumes it");

  await playRecordedRun(page, 1);
  await waitFor(page, "store get LevelPassed", (s) => s.endsWith("= 1"), 10000);
  check(true, "level 1 is won");

  await page.waitForTimeout(500);  // the copy to the browser's storage
  await page.reload({ waitUntil: "commit", timeout: 90000 });
  await started(page);
  check((await run(page, "store get LevelPassed")).endsWith("= 1"), "a reload keeps the win");
  check((await run(page, "button Level1")).endsWith("= true"), "the level 2 button is open after the reload");

  // More worlds, with the sword, the bow, jumps (level 19 jumps in its first frame) and
  // crowds.
  for (const level of [16, 19, 28, 52, 64]) await playRecordedRun(page, level);

  await run(page, "load 2");
  await run(page, "frames 5");
  await run(page, "store set LevelPassed 2");
  await page.waitForTimeout(500);
  killBrowser();
  await context.close().catch(() => {});
  ({ context, page } = await open());
  check((await run(page, "store get LevelPassed")).endsWith("= 2"), "the last win survives a kill mid-play");

  await context.setOffline(true);
  await page.reload({ waitUntil: "commit", timeout: 90000 });
  check(await started(page) > 0, "starts with the browser offline");
  await page.touchscreen.tap(915 * 0.5, 412 * 0.42);
  await waitFor(page, "status", (s) => s.startsWith("scene = 1"), 10000);
  check(true, "and plays offline");
  await context.setOffline(false);

  await page.setViewportSize({ width: 412, height: 915 });
  await page.waitForTimeout(500);
  await page.screenshot({ path: path.join(shots, "turn-412x915.png") });
  check(await page.evaluate(() => getComputedStyle(document.getElementById("turn")).display !== "none"),
    "held upright, the page asks to turn the phone");
  await context.close();
}

main().then(() => fs.rmSync(profile, { recursive: true, force: true }))
  .catch((e) => { console.error("FAILED: " + e.message); process.exit(1); });

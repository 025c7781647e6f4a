// Plays the page in Debian's Chromium, headless, with WebGL2 drawn in software: launching with a
// profile of the test's own, reading the game's state, looking at its pixels.
'use strict';
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const puppeteer = require('puppeteer-core');
const { serve } = require('../serve');
const { decodePng } = require('./png');
const { webBuild } = require('./paths');

const chromium = process.env.SKYHOP_CHROMIUM || '/usr/bin/chromium';
const size = { width: 540, height: 960 };

// Lines the page may print that are no fault of the game's: Chromium's own notice that the
// audio node SDL's sound output uses is deprecated.
const expectedNotices = [/The ScriptProcessorNode is deprecated/];

async function startServer() {
  return serve(path.join(webBuild, 'page'));
}

function newProfile() {
  return fs.mkdtempSync(path.join(os.tmpdir(), 'skyhop-profile-'));
}

// options.autoplay lets sound start without a gesture (for tests that are not about it);
// options.args are more of Chromium's switches.
async function launch(profile, options = {}) {
  const args = ['--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--no-first-run',
                '--no-default-browser-check', `--window-size=${size.width},${size.height}`,
                // Timers and frames keep running in a page no one looks at.
                '--disable-background-timer-throttling', '--disable-renderer-backgrounding',
                '--disable-backgrounding-occluded-windows'];
  if (options.autoplay) args.push('--autoplay-policy=no-user-gesture-required');
  args.push(...(options.args || []));
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  return puppeteer.launch({ executablePath: chromium, headless: true, userDataDir: profile, args,
                            defaultViewport: null, protocolTimeout: 120000 });
}

// Takes over the page's animation frames and its clock, so that a test plays it as a display of
// any refresh would, frame by frame (window.testDisplay). Until take() the page runs as usual.
function testDisplay() {
  const realFrame = window.requestAnimationFrame.bind(window);
  const realNow = performance.now.bind(performance);
  let now = null;
  let waiting = [];
  window.requestAnimationFrame = (callback) => {
    if (now === null) return realFrame(callback);
    waiting.push(callback);
    return waiting.length;
  };
  performance.now = () => (now === null ? realNow() : now);
  window.testDisplay = {
    take() { now = realNow(); },
    // Whether the page waits for the display's next frame.
    waits() { return waiting.length > 0; },
    // Shows frames at the given refresh, each of them running what waited for it.
    show(hertz, frames) {
      for (let frame = 0; frame < frames; ++frame) {
        now += 1000 / hertz;
        const due = waiting;
        waiting = [];
        for (const callback of due) callback(now);
      }
    },
  };
}

// A tab with the page open and its first frames drawn. Options: width and height of the
// viewport, scale (its device pixel ratio), touch for a phone's touchscreen, display to let the
// test drive the frames (testDisplay; 'from the start' for all of them, the first frames too, so
// that none is drawn until the test shows it), module for what the page finds on Module before it starts
// (arguments: the game's command line; files: path to text, written before the game starts),
// scene to wait for instead of the home screen. page.problems collects the console's errors and
// warnings and the page's uncaught exceptions.
async function openGame(browser, server, options = {}) {
  const page = (await browser.pages())[0] || (await browser.newPage());
  await page.setViewport({ width: options.width || size.width, height: options.height || size.height,
                           deviceScaleFactor: options.scale || 1,
                           hasTouch: Boolean(options.touch), isMobile: Boolean(options.touch) });
  if (options.display) await page.evaluateOnNewDocument(testDisplay);
  if (options.display === 'from the start') await page.evaluateOnNewDocument(() => window.testDisplay.take());
  if (options.module) {
    await page.evaluateOnNewDocument(({ args, files }) => {
      window.Module = {
        arguments: args || [],
        preRun: [() => { for (const [file, text] of Object.entries(files || {})) FS.writeFile(file, text); }],
      };
    }, { args: options.module.arguments, files: options.module.files });
  }
  page.problems = [];
  page.on('console', (message) => {
    const text = message.text();
    if (!['error', 'warn', 'warning'].includes(message.type())) return;
    if (expectedNotices.some((notice) => notice.test(text))) return;
    page.problems.push(`${message.type()}: ${text}`);
  });
  page.on('pageerror', (error) => page.problems.push(`uncaught: ${error.message}`));
  page.client = await page.createCDPSession();
  await page.goto(`http://127.0.0.1:${server.address().port}/skyhop.html`);
  const first = options.scene || 0;
  await until(page, (state) => state.scene === first, first === 0 ? 'the home screen' : `scene ${first}`);
  // The home screen fades in over its first frames; keys and clicks wait for it.
  await new Promise((resolve) => setTimeout(resolve, 1000));
  return page;
}

// Evaluates in the page without counting as the player's gesture, as puppeteer's own evaluate
// would (browsers start sound after a gesture).
async function evaluate(page, expression) {
  const { result, exceptionDetails } = await page.client.send('Runtime.evaluate',
    { expression, returnByValue: true, awaitPromise: true, userGesture: false });
  if (exceptionDetails) throw new Error(`${expression}: ${exceptionDetails.text}`);
  return result.value;
}

async function state(page) {
  const text = await evaluate(page, 'window.Module && Module.skyhopState ? Module.skyhopState() : null');
  return text ? JSON.parse(text) : null;
}

// Waits until the game's state satisfies want; fails naming what it waited for and the last state.
async function until(page, want, what, seconds = 30) {
  const deadline = Date.now() + seconds * 1000;
  let last = null;
  while (Date.now() < deadline) {
    last = await state(page);
    if (last && want(last)) return last;
    await new Promise((resolve) => setTimeout(resolve, 100));
  }
  throw new Error(`waited ${seconds} s for ${what}; the game is at ${JSON.stringify(last)}`);
}

async function pixels(page, file) {
  const picture = await page.screenshot({ type: 'png' });
  if (file) fs.writeFileSync(file, picture);
  return decodePng(picture);
}

// A horizontal swipe on the touchscreen across the middle of the page, by dx pixels.
async function swipe(page, dx) {
  const x = size.width / 2, y = size.height / 2;
  await page.touchscreen.touchStart(x, y);
  for (let step = 1; step <= 4; ++step) await page.touchscreen.touchMove(x + (dx * step) / 4, y);
  await page.touchscreen.touchEnd();
}

module.exports = { startServer, newProfile, launch, openGame, evaluate, state, until, pixels, swipe, size };

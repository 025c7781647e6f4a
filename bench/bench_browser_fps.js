// Frames per second of the browser build in headless Chromium, WebGL2 drawn in software
// (SwiftShader), on the home screen and in "Level 1" with its ball bouncing, at 540x960 and at
// 1080x1920, with the width the world was drawn at when each span ended (the renderer draws it
// at fewer pixels while frames miss 60 a second): node bench/bench_browser_fps.js [SECONDS]
// (after scripts/web-test has run once, or with NODE_PATH naming puppeteer-core's folder)
'use strict';
const path = require('node:path');
const webTests = path.join(__dirname, '..', 'web', 'tests');
process.env.NODE_PATH = process.env.NODE_PATH || path.join(__dirname, '..', 'build-web', 'npm', 'node_modules');
require('node:module').Module._initPaths();
const { startServer, newProfile, launch, openGame, evaluate, state, until } = require(path.join(webTests, 'browser'));

const seconds = Number(process.argv[2] || 5);

// The animation frames the page ran in a span of seconds (the game draws one frame in each),
// and the world's width at the end of it.
async function framesPerSecond(page) {
  const fps = await evaluate(page, `new Promise((resolve) => {
    let frames = 0;
    const start = performance.now();
    const count = (now) => {
      frames += 1;
      if (now - start < ${seconds * 1000}) requestAnimationFrame(count);
      else resolve(frames / ((now - start) / 1000));
    };
    requestAnimationFrame(count);
  })`);
  return `${fps.toFixed(1)} fps (world ${(await state(page)).worldWidth} wide)`;
}

async function measure(server, width, height) {
  const browser = await launch(newProfile(), { autoplay: true });
  try {
    const page = await openGame(browser, server, { width, height });
    // The first home screen of a day opens the daily reward calendar by itself; Escape closes it.
    await until(page, (s) => s.calendar, 'the calendar opening by itself');
    await page.keyboard.press('Escape');
    await until(page, (s) => !s.calendar, 'the calendar closed');
    const home = await framesPerSecond(page);
    await page.keyboard.press('Enter');
    await until(page, (s) => s.scene === 12, 'the level select');
    await page.keyboard.press('Enter');
    await until(page, (s) => s.scene === 1 && s.steps >= 1, 'the tutorial');
    const level = await framesPerSecond(page);
    console.log(`${width}x${height}: home ${home}, tutorial course ${level}`);
  } finally {
    await browser.close();
  }
}

(async () => {
  const server = await startServer();
  try {
    await measure(server, 540, 960);
    await measure(server, 1080, 1920);
  } finally {
    server.close();
  }
})();

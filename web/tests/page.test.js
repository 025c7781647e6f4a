// The page in a real browser: it draws the home screen, keys and swipes play, it pauses, sound
// waits for the player's first touch, progress outlives the tab and the browser, a won level
// shows the win page, the game keeps its pace on any display, software drawing keeps the world
// to what it affords, the canvas is sharp on dense screens, and the console stays clean. Screenshots go to the web build's screenshots/ folder.
'use strict';
const test = require('node:test');
const assert = require('node:assert');
const { execFileSync } = require('node:child_process');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const { startServer, newProfile, launch, openGame, evaluate, state, until, pixels, swipe, size } = require('./browser');
const { webBuild } = require('./paths');

const screenshots = path.join(webBuild, 'screenshots');
fs.mkdirSync(screenshots, { recursive: true });
const pause = (seconds) => new Promise((resolve) => setTimeout(resolve, seconds * 1000));
const isOrange = ([r, g, b]) => r > 200 && g > 80 && g < 190 && b < 100;
const isSky = ([r, g, b]) => b > 170 && b >= r && b >= g;

let server;
test.before(async () => { server = await startServer(); });
test.after(() => server.close());

// A browser of its own on a fresh profile for each test, closed at its end.
async function withBrowser(work, options = {}) {
  const profile = options.profile || newProfile();
  const browser = await launch(profile, options);
  try {
    return await work(browser, profile);
  } finally {
    await browser.close();
    if (!options.profile) fs.rmSync(profile, { recursive: true, force: true });
  }
}

function assertCleanConsole(page) {
  assert.deepStrictEqual(page.problems, [], 'the console holds errors or warnings');
}

// A store whose tutorial is finished, so that "Level 1" is open, made by the node build and put
// where the page's file system keeps the player's progress (IndexedDB, as emscripten's IDBFS
// lays it out), before the game first starts in that profile.
function finishedTutorialStore() {
  const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'skyhop-seed-'));
  const scenario = path.join(folder, 'seed.scn');
  // As a new player's store: the calendar has not opened by itself yet.
  fs.writeFileSync(scenario, 'calendar unseen\npref float playerBestDistance0 1000\nexpect pref playerBestDistance0 1000\n');
  execFileSync(process.execPath, [path.join(webBuild, 'skyhop-node.js'), 'scenario', '--data-dir', folder, scenario]);
  const bytes = fs.readFileSync(path.join(folder, 'prefs.sqlite3'));
  fs.rmSync(folder, { recursive: true, force: true });
  return bytes;
}

async function seedProgress(browser, bytes) {
  const page = await browser.newPage();
  // A page of the game's origin that is not the game.
  await page.goto(`http://127.0.0.1:${server.address().port}/no-game-here`);
  await page.evaluate(async (contents) => {
    await new Promise((resolve, reject) => {
      const request = indexedDB.open('/data', 21);
      request.onupgradeneeded = () => {
        request.result.createObjectStore('FILE_DATA').createIndex('timestamp', 'timestamp', { unique: false });
      };
      request.onerror = () => reject(request.error);
      request.onsuccess = () => {
        const transaction = request.result.transaction('FILE_DATA', 'readwrite');
        transaction.objectStore('FILE_DATA').put(
          { timestamp: new Date(), mode: 0o100666, contents: new Uint8Array(contents) }, '/data/prefs.sqlite3');
        transaction.oncomplete = () => resolve();
        transaction.onerror = () => reject(transaction.error);
      };
    });
  }, [...bytes]);
  await page.close();
}

// A new day's first home screen opens the daily reward calendar by itself; Escape closes it.
async function closeCalendar(page) {
  await until(page, (s) => s.scene === 0 && s.calendar, 'the calendar opening by itself');
  await page.keyboard.press('Escape');
  await until(page, (s) => !s.calendar, 'the calendar closed');
}

// From the home screen: Enter opens the level select, Right picks "Level 1", Enter starts it.
async function startFirstLevel(page) {
  await closeCalendar(page);
  await page.keyboard.press('Enter');
  await until(page, (s) => s.scene === 12, 'the level select');
  await page.keyboard.press('ArrowRight');
  await pause(0.3);
  await page.keyboard.press('Enter');
  await until(page, (s) => s.scene === 2, 'Level 1');
  return until(page, (s) => s.steps >= 1 && s.lane === 3, 'the ball on its first tile');
}

test('the page loads and draws the home screen', async () => {
  await withBrowser(async (browser) => {
    const page = await openGame(browser, server);
    await closeCalendar(page);
    await pause(1);
    const shot = await pixels(page, path.join(screenshots, 'home.png'));
    assert.strictEqual(shot.width, size.width);
    // The PLAY button, orange, below the ball; the sky above the title.
    assert.ok(isOrange(shot.pixel(size.width * 0.5, size.height * 0.7)), `PLAY is ${shot.pixel(size.width * 0.5, size.height * 0.7)}`);
    assert.ok(isSky(shot.pixel(size.width * 0.5, size.height * 0.02)), `the sky is ${shot.pixel(size.width * 0.5, size.height * 0.02)}`);
    // The title's white letters across the upper third.
    let white = 0;
    for (let x = 0; x < size.width; ++x) if (shot.pixel(x, size.height * 0.26).every((c) => c > 235)) ++white;
    assert.ok(white > 40, `${white} white pixels across the title`);
    // A long press opens no menu; fingers neither scroll, zoom nor select.
    const menuOpens = "document.getElementById('canvas').dispatchEvent(new MouseEvent('contextmenu', { bubbles: true, cancelable: true }))";
    assert.strictEqual(await evaluate(page, menuOpens), false, 'the context menu opens');
    const style = await evaluate(page, '(() => { const body = getComputedStyle(document.body); return [body.userSelect, body.touchAction]; })()');
    assert.deepStrictEqual(style, ['none', 'none'], 'the page selects text or scrolls under the fingers');
    assertCleanConsole(page);
  });
});

test('sound starts on the first key, and not before', async () => {
  await withBrowser(async (browser) => {
    const page = await openGame(browser, server);
    await pause(1.5);
    const audio = 'Module.SDL2 && Module.SDL2.audioContext ? Module.SDL2.audioContext.state : "none"';
    assert.strictEqual(await evaluate(page, audio), 'none', 'sound opened before the player touched the page');
    await page.keyboard.press('ArrowLeft');
    const deadline = Date.now() + 10000;
    while ((await evaluate(page, audio)) !== 'running' && Date.now() < deadline) await pause(0.1);
    assert.strictEqual(await evaluate(page, audio), 'running');
    assertCleanConsole(page);
  });
});

test('keys start the tutorial, and a level once it is open', async () => {
  await withBrowser(async (browser) => {
    const page = await openGame(browser, server);
    await closeCalendar(page);
    await page.keyboard.press('Enter');
    await until(page, (s) => s.scene === 12, 'the level select');
    await page.keyboard.press('Enter');
    await until(page, (s) => s.scene === 1 && s.lane === 3, 'the tutorial with its ball');
    assertCleanConsole(page);
  });
  await withBrowser(async (browser) => {
    await seedProgress(browser, finishedTutorialStore());
    const page = await openGame(browser, server);
    await startFirstLevel(page);
    await pause(0.5);
    await pixels(page, path.join(screenshots, 'level.png'));
    assertCleanConsole(page);
  });
});

test('a swipe on the touchscreen hops the ball one lane', async () => {
  await withBrowser(async (browser) => {
    await seedProgress(browser, finishedTutorialStore());
    const page = await openGame(browser, server, { touch: true });
    await startFirstLevel(page);
    await swipe(page, 160);
    await until(page, (s) => s.lane === 4, 'the ball in lane 4 after a swipe to the right', 5);
    assertCleanConsole(page);
  });
});

const playButton = (s) => s.buttons.find((button) => button.text === 'Play');

test('the game pauses on Escape and when the page is hidden', async () => {
  await withBrowser(async (browser) => {
    await seedProgress(browser, finishedTutorialStore());
    const page = await openGame(browser, server);
    await startFirstLevel(page);
    await page.keyboard.press('Escape');
    const paused = await until(page, (s) => s.timeScale === 0 && playButton(s), 'the pause panel after Escape', 5);
    // The buttons' centres are in the canvas's pixels.
    const ratio = await evaluate(page, "document.getElementById('canvas').width / document.getElementById('canvas').clientWidth");
    await page.mouse.click(playButton(paused).x / ratio, playButton(paused).y / ratio);
    await until(page, (s) => s.timeScale === 1 && !playButton(s), 'play again after Play', 5);
    // Another tab in front hides this one.
    const other = await browser.newPage();
    await other.bringToFront();
    await until(page, () => true, 'the hidden tab', 5);
    assert.strictEqual(await evaluate(page, 'document.visibilityState'), 'hidden');
    await page.bringToFront();
    await until(page, (s) => s.timeScale === 0 && playButton(s), 'the pause panel after the tab was hidden', 5);
    assertCleanConsole(page);
  });
});

// The daily reward's first claim pays one heart: CLAIM on the calendar's dark panel, which opens
// by itself on the first visit (or from the chest at the top left).
async function claimDailyReward(page) {
  const panelShows = async () => {
    const [r, g, b] = (await pixels(page)).pixel(size.width * 0.08, size.height * 0.5);
    return r < 80 && g < 90 && b > 60 && b < 160;
  };
  // A click may come before the home screen takes clicks (it fades in); the chest is pressed
  // again until the calendar shows.
  const deadline = Date.now() + 30000;
  while (!(await panelShows())) {
    if (Date.now() > deadline) {
      await pixels(page, path.join(screenshots, 'calendar-missing.png'));
      assert.fail('the daily reward calendar does not open (see calendar-missing.png)');
    }
    await page.mouse.click(size.width * 0.1, size.height * 0.146);
    for (let wait = 0; wait < 10 && !(await panelShows()); ++wait) await pause(0.2);
  }
  await page.mouse.click(size.width * 0.5, size.height * 0.677);
  await until(page, (s) => s.hearts === 1, 'the heart of the daily reward', 10);
  // The page writes its files to IndexedDB as they change; a tab closed within those few
  // milliseconds could lose the write, which no test of reloading should race.
  const deadlineSaved = Date.now() + 10000;
  while (!(await evaluate(page, "Module.saveProgress.done()"))) {
    assert.ok(Date.now() < deadlineSaved, 'the progress is never written to IndexedDB');
    await pause(0.1);
  }
}

test('progress survives a reload and a browser restart', async () => {
  const profile = newProfile();
  try {
    await withBrowser(async (browser) => {
      const page = await openGame(browser, server);
      await claimDailyReward(page);
      await page.reload();
      await until(page, (s) => s.scene === 0, 'the home screen after the reload');
      assert.strictEqual((await state(page)).hearts, 1, 'the heart is lost on reload');
      assertCleanConsole(page);
    }, { profile });
    await withBrowser(async (browser) => {
      const page = await openGame(browser, server);
      assert.strictEqual((await state(page)).hearts, 1, 'the heart is lost when the browser restarts');
      assertCleanConsole(page);
    }, { profile });
  } finally {
    fs.rmSync(profile, { recursive: true, force: true });
  }
});

test('a won level shows the win page', async () => {
  const course = fs.readFileSync(path.join(__dirname, '..', '..', 'tests', 'scenarios', 'courses', 'win.txt'), 'utf8');
  await withBrowser(async (browser) => {
    // A course of one's own whose first tile is the win tile.
    const page = await openGame(browser, server,
      { module: { arguments: ['--course', '/win.txt'], files: { '/win.txt': course } }, scene: 2 });
    await until(page, (s) => s.steps >= 1, 'the ball on the win tile');
    // "You win!" on its green panel across the upper half.
    const winPanel = (shot) => {
      let green = 0;
      for (let x = 0; x < size.width; ++x) {
        const [r, g, b] = shot.pixel(x, size.height * 0.35);
        if (g > 80 && g > r * 1.5 && g > b * 1.3) ++green;
      }
      return green;
    };
    const deadline = Date.now() + 20000;
    let shot = await pixels(page);
    while (winPanel(shot) < size.width * 0.5 && Date.now() < deadline) {
      await pause(0.2);
      shot = await pixels(page);
    }
    await pause(0.5);
    shot = await pixels(page, path.join(screenshots, 'win.png'));
    assert.ok(winPanel(shot) >= size.width * 0.5, `${winPanel(shot)} pixels of the win panel's green (see win.png)`);
    assertCleanConsole(page);
  });
});

// The test shows the page's frames from now on, once the page waits for the next of them.
async function takeDisplay(page) {
  await evaluate(page, 'testDisplay.take()');
  const deadline = Date.now() + 10000;
  while (!(await evaluate(page, 'testDisplay.waits()'))) {
    assert.ok(Date.now() < deadline, 'the page never waits for the display');
    await pause(0.05);
  }
}

// However fast the display, the game runs 60 steps a second of real time; after a long stall it
// catches up a tenth of a second, not the whole of it.
test('the game keeps its pace on displays of any refresh', async () => {
  await withBrowser(async (browser) => {
    const page = await openGame(browser, server, { width: 270, height: 480, display: true });
    await takeDisplay(page);
    const framesAfter = async (hertz, count) => {
      const before = (await state(page)).frames;
      await evaluate(page, `testDisplay.show(${hertz}, ${count})`);
      return (await state(page)).frames - before;
    };
    for (const hertz of [60, 120, 144, 30]) {
      const steps = await framesAfter(hertz, hertz * 2);
      assert.ok(Math.abs(steps - 120) <= 1, `${steps} steps in two seconds at ${hertz} Hz`);
    }
    assert.strictEqual(await framesAfter(0.2, 1), 6, 'the steps run after a stall of five seconds');
    assertCleanConsole(page);
  });
});

// SwiftShader draws in software: the world gets at most 540 x 960 of a screen's pixels and the
// canvas no multisampling. Frames that miss 60 a second draw the world at fewer pixels, and
// frames on time bring it back up.
test('a browser drawing in software keeps the world to what it affords', async () => {
  await withBrowser(async (browser) => {
    const page = await openGame(browser, server, { width: 1080, height: 1920, display: 'from the start' });
    const widthAfter = async (hertz, seconds) => {
      await evaluate(page, `testDisplay.show(${hertz}, ${hertz * seconds})`);
      return (await state(page)).worldWidth;
    };
    assert.strictEqual(await widthAfter(60, 1), 540, 'the world of a 1080 x 1920 screen');
    const attributes = await evaluate(page, "document.getElementById('canvas').getContext('webgl2').getContextAttributes()");
    assert.strictEqual(attributes.antialias, false, 'the canvas is multisampled');
    const stepped = await widthAfter(40, 1);
    assert.ok(stepped < 540, `the world at 40 frames a second is ${stepped} wide`);
    const low = await widthAfter(60, 1);
    const back = await widthAfter(60, 6);
    assert.ok(back > low, `after six more seconds at 60 the world is ${back} wide, after one it was ${low}`);
    assertCleanConsole(page);
  });
});

test('the canvas is sharp on dense screens, up to twice the page\'s pixels', async () => {
  for (const [scale, canvasScale] of [[1, 1], [1.5, 1.5], [2, 2], [3, 2]]) {
    await withBrowser(async (browser) => {
      const page = await openGame(browser, server, { width: 180, height: 320, scale });
      const canvas = await evaluate(page, "(() => { const c = document.getElementById('canvas'); " +
        'return { width: c.width, height: c.height, cssWidth: c.clientWidth, cssHeight: c.clientHeight }; })()');
      assert.deepStrictEqual([canvas.width, canvas.height],
        [Math.floor(canvas.cssWidth * canvasScale), Math.floor(canvas.cssHeight * canvasScale)],
        `the canvas on a screen of pixel ratio ${scale}`);
      assert.strictEqual(await evaluate(page, 'window.devicePixelRatio'), scale, 'the page sees the screen as it is');
      assertCleanConsole(page);
    });
  }
});

test('a browser without WebGL 2 is told so on the page', async () => {
  await withBrowser(async (browser) => {
    const page = (await browser.pages())[0] || (await browser.newPage());
    await page.goto(`http://127.0.0.1:${server.address().port}/skyhop.html`);
    const said = await page.$eval('#status', (status) => status.textContent);
    assert.match(said, /needs WebGL 2/);
    assert.strictEqual(await page.evaluate(() => typeof window.Module), 'undefined', 'the game started without WebGL 2');
  }, { args: ['--disable-webgl'] });
});

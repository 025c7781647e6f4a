// The browser build played headless under node (skyhop-node.js): every scenario file, validate
// and the bot's runs must come out exactly as the desktop binary's.
'use strict';
const test = require('node:test');
const assert = require('node:assert');
const { execFile } = require('node:child_process');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const { webBuild, nativeBinary, source } = require('./paths');

const nodeGame = path.join(webBuild, 'skyhop-node.js');

// Runs a command with its own empty data folder; resolves with its status and output.
function run(command, args) {
  const data = fs.mkdtempSync(path.join(os.tmpdir(), 'skyhop-web-'));
  return new Promise((resolve) => {
    execFile(command, args, { env: { ...process.env, SKYHOP_DATA_DIR: data }, maxBuffer: 64 << 20 },
             (error, stdout, stderr) => {
      fs.rmSync(data, { recursive: true, force: true });
      resolve({ status: error ? error.code : 0, stdout, stderr });
    });
  });
}

const web = (...args) => run(process.execPath, [nodeGame, ...args]);
const native = (...args) => run(nativeBinary, args);

// A few at a time: each run is a process of its own.
async function inTurns(items, work, width = 4) {
  const results = new Array(items.length);
  let next = 0;
  await Promise.all(Array.from({ length: width }, async () => {
    while (next < items.length) {
      const index = next++;
      results[index] = await work(items[index]);
    }
  }));
  return results;
}

test('every scenario file passes on the web build as on the desktop', async () => {
  const folder = path.join(source, 'tests', 'scenarios');
  const files = fs.readdirSync(folder).filter((name) => name.endsWith('.scn')).map((name) => path.join(folder, name));
  assert.ok(files.length > 0);
  const outcomes = await inTurns(files, async (file) => ({ file, ours: await web('scenario', file), theirs: await native('scenario', file) }));
  for (const { file, ours, theirs } of outcomes) {
    assert.strictEqual(ours.status, theirs.status, `${file}: exit ${ours.status} on the web, ${theirs.status} natively\n${ours.stdout}${ours.stderr}`);
    assert.strictEqual(ours.stdout, theirs.stdout, `${file}: the report differs`);
  }
});

test('validate passes on the web build', async () => {
  const result = await web('validate');
  assert.strictEqual(result.status, 0, result.stdout + result.stderr);
});

// "run 1: level 3 (Level 2) with ball 1 won, 110 steps, 102 gems, 2 hearts, 1840 frames, ..."
function playedPart(report) {
  const line = report.split('\n').find((text) => text.startsWith('run 1:'));
  assert.ok(line, report);
  return line.split(/, [0-9.]+ ms,/)[0];
}

test('the bot plays every level on the web build with the same steps, gems and frames', async () => {
  const levels = Array.from({ length: 11 }, (_, index) => String(index + 1));
  const outcomes = await inTurns(levels, async (level) => ({
    level, ours: await web('autoplay', '--level', level), theirs: await native('autoplay', '--level', level) }));
  for (const { level, ours, theirs } of outcomes) {
    assert.strictEqual(ours.status, theirs.status, `level ${level}: ${ours.stdout}${ours.stderr}`);
    assert.strictEqual(playedPart(ours.stdout), playedPart(theirs.stdout), `level ${level}`);
  }
});

test('the whole page downloads in at most 2.5 MB compressed', () => {
  const zlib = require('node:zlib');
  const page = path.join(webBuild, 'page');
  const files = fs.readdirSync(page);
  for (const wanted of ['skyhop.html', 'skyhop.js', 'skyhop.wasm', 'skyhop.data']) assert.ok(files.includes(wanted), wanted);
  const compressed = files.reduce((sum, name) => sum + zlib.gzipSync(fs.readFileSync(path.join(page, name)), { level: 9 }).length, 0);
  assert.ok(compressed <= 2.5 * 1000 * 1000, `${compressed} bytes compressed`);
});

// Where the tests find the builds: SKYHOP_WEB_BUILD (else build-web) and SKYHOP_NATIVE (else the
// test build's binary), beside the sources.
'use strict';
const path = require('node:path');

const source = path.resolve(__dirname, '..', '..');
module.exports = {
  source,
  webBuild: path.resolve(process.env.SKYHOP_WEB_BUILD || path.join(source, 'build-web')),
  nativeBinary: path.resolve(process.env.SKYHOP_NATIVE || path.join(source, 'build-test', 'skyhop')),
};

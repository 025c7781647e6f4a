// The node build sees the machine's environment, as the desktop binary does (data folder, content).
Module['preRun'] = Module['preRun'] || [];
Module['preRun'].push(function () { Object.assign(ENV, process.env); });

// Runs the Khronos glTF validator over every .glb file in a folder and fails unless each has
// no error and no warning. The full report of every file is written to report.json there.
import { readdirSync, readFileSync, writeFileSync } from 'node:fs';
import { createRequire } from 'node:module';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';

const here = dirname(fileURLToPath(import.meta.url));
const require = createRequire(import.meta.url);
let validator;
try {
    validator = require(join(here, 'node_modules', 'gltf-validator'));
} catch (e) {
    console.error('The glTF validator is not installed: run scripts/install-deps (' + e.message + ')');
    process.exit(1);
}

const folder = process.argv[2];
const files = readdirSync(folder).filter((name) => name.endsWith('.glb')).sort();
if (files.length === 0) {
    console.error('no .glb file in ' + folder);
    process.exit(1);
}
const reports = {};
let failed = false;
for (const name of files) {
    const bytes = new Uint8Array(readFileSync(join(folder, name)));
    const report = await validator.validateBytes(bytes, { uri: name, maxIssues: 1000 });
    reports[name] = report;
    const { numErrors, numWarnings, numInfos, numHints } = report.issues;
    console.log(`${name}: ${numErrors} errors, ${numWarnings} warnings, ${numInfos} infos, ${numHints} hints`);
    for (const message of report.issues.messages) {
        if (message.severity <= 1) {
            console.log(`    ${message.code} ${message.pointer ?? ''}: ${message.message}`);
        }
    }
    if (numErrors !== 0 || numWarnings !== 0) {
        failed = true;
    }
}
writeFileSync(join(folder, 'report.json'), JSON.stringify(reports, null, 2));
process.exit(failed ? 1 : 0);

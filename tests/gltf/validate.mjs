// Runs the Khronos glTF validator over every .glb file in a folder and fails unless each has
// no error and no warning. The full report of every file is written to report.json there.
// Then it breaks one thing at a time in the start-up model (the validator reports only the
// first fault of a broken buffer) and fails unless the validator finds each: so a fault of
// the writer of that kind could not pass unseen.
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

// The JSON of a .glb and where its binary chunk's data begins.
function parse(bytes) {
    const view = new DataView(bytes.buffer, bytes.byteOffset, bytes.byteLength);
    const jsonLength = view.getUint32(12, true);
    const json = JSON.parse(new TextDecoder().decode(bytes.subarray(20, 20 + jsonLength)));
    return { json, view, bin: 20 + jsonLength + 8 };
}
// The byte offset of element `k` of accessor `a`.
function at(glb, a, k, size) {
    const accessor = glb.json.accessors[a];
    return glb.bin + glb.json.bufferViews[accessor.bufferView].byteOffset + k * size;
}
const primitive = (glb) => glb.json.meshes[0].primitives[0];
const faults = [
    ['ACCESSOR_VECTOR3_NON_UNIT', (glb) => glb.view.setFloat32(at(glb, primitive(glb).attributes.NORMAL, 0, 12), 2, true)],
    ['ACCESSOR_MAX_MISMATCH', (glb) => {
        const a = primitive(glb).attributes.POSITION;
        glb.view.setFloat32(at(glb, a, 0, 12), glb.json.accessors[a].max[0] + 1, true);
    }],
    ['ACCESSOR_INDEX_OOB', (glb) => {
        const p = primitive(glb);
        glb.view.setUint16(at(glb, p.indices, 0, 2), glb.json.accessors[p.attributes.POSITION].count + 5, true);
    }],
];
const original = readFileSync(join(folder, 'start_up_standard.glb'));
for (const [code, breakIt] of faults) {
    const bytes = new Uint8Array(original);
    breakIt(parse(bytes));
    const report = await validator.validateBytes(bytes, { uri: code + '.glb' });
    const found = report.issues.messages.some((m) => m.code === code && m.severity === 0);
    console.log(`broken on purpose, ${code}: ${found ? 'found' : 'NOT FOUND'}`);
    if (!found) {
        failed = true;
    }
}
process.exit(failed ? 1 : 0);

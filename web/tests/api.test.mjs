// SPDX-License-Identifier: GPL-3.0-or-later
// The engine's JavaScript API: keys and checks from the schema, the engine's own messages,
// runs in slices that end where the native program's run ends, and the wave function the
// engine's lesson check writes.
import { test } from "node:test";
import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import { mkdtempSync, readFileSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { pathToFileURL } from "node:url";

const engineDir = process.env.TAVON_WEB_DIR;
const { default: createTavon } = await import(pathToFileURL(join(engineDir, "tavon.mjs")));
const tavon = await createTavon();

test("an experiment takes the schema's keys and the engine's checks", () => {
    assert.ok(tavon.schema.fields.some((field) => field.key === "barrier-width"));
    const experiment = tavon.experiment({ potential: "barrier", points: 800, barrier_width: 0.02 });
    assert.match(experiment.text, /^barrier-width 0.02$/m);
    assert.throws(() => tavon.experiment({ potential: "barrier", energy: 1000 }),
                  { message: "line 3: energy must be a number above 0 and at most 100, not 1000" });
    assert.throws(() => tavon.experiment({ potential: "barrier", csv: "x" }), TypeError);
    assert.throws(() => tavon.experiment({ potential: "barrier", time: "auto" }),
                  /time auto needs absorbing layers/);
});

test("slices end where one run ends, with the state the engine's own check writes", () => {
    const values = { potential: "barrier", points: 1000, absorb: 0.1, time: "auto" };
    const session = tavon.session(tavon.experiment(values));
    let slices = 0;
    while (!session.finished) {
        session.run({ slice: 500 });  // rounded up to whole chunks of 1000 steps
        ++slices;
    }
    assert.ok(slices > 3, `${slices} slices`);
    const end = session.observables();
    // Once the packet has left, what crossed the barrier and what came back make up the whole.
    assert.ok(end.T > 0 && Math.abs(end.T + end.R - 1) < 1e-6, JSON.stringify(end));

    const scratch = mkdtempSync(join(tmpdir(), "tavon-api-"));
    try {
        const file = join(scratch, "e.txt");
        writeFileSync(file, tavon.experiment(values).text);
        // The one run of the engine's own check: the same end, to the bit.
        const rows = execFileSync("node", [join(engineDir, "tavon-engine-check.cjs"), file])
            .toString().trim().split("\n").slice(1).map((row) => row.split(","));
        const psi = session.psi();
        assert.equal(psi.length, 2 * rows.length);
        rows.forEach((row, i) => {
            assert.equal(psi[2 * i], Number(row[2]), `re at ${i}`);
            assert.equal(psi[2 * i + 1], Number(row[3]), `im at ${i}`);
        });
    } finally {
        rmSync(scratch, { recursive: true, force: true });
        session.delete();
    }
});

test("steps more run whatever the experiment's length, and psi is a copy", () => {
    const session = tavon.session(tavon.experiment({ potential: "oscillator", steps: 10 }));
    assert.equal(session.run({ steps: 500 }), 500);
    const before = session.psi();
    session.run({ steps: 1 });
    assert.notDeepEqual(session.psi(), before);
    assert.equal(session.observables().step, 501);
    session.delete();
});

test("a lesson's text gives its experiment, titles and notes; its stationary state starts as natively", () => {
    const lessonsDir = process.env.TAVON_LESSONS_DIR;
    const file = join(lessonsDir, "06-square-well.tavon-lesson");
    const lesson = tavon.lessonFromText(readFileSync(file, "utf8"));
    assert.match(lesson.titles.en, /well/i);
    assert.notEqual(lesson.titles.pl, lesson.titles.en);
    assert.ok(lesson.notes.en.length > 0);
    const session = tavon.session(lesson.experiment);
    while (!session.finished)
        session.run({ slice: 100000 });
    const rows = execFileSync("node", [join(engineDir, "tavon-engine-check.cjs"), file])
        .toString().trim().split("\n").slice(1).map((row) => row.split(","));
    const psi = session.psi();
    rows.forEach((row, i) => assert.equal(psi[2 * i], Number(row[2]), `re at ${i}`));
    session.delete();
    assert.throws(() => tavon.lessonFromText("tavon-lesson 2\nspeed fast\n"), /line 2/);
    // More levels than the grid has: the engine's reason, not a crash.
    const crowded = tavon.experiment({ potential: "oscillator", points: 300, initial: "state:400" });
    assert.throws(() => tavon.session(crowded), /more levels than this grid gives/);
});

test("the theory is tavon-batch's --theory", () => {
    const values = { potential: "barrier", points: 2000, strength: 1.2, absorb: 0.1 };
    const session = tavon.session(tavon.experiment(values));
    const theory = session.theory();
    const [header, first] = execFileSync(process.env.TAVON_BATCH, ["--potential", "barrier", "--points", "2000",
        "--strength", "1.2", "--absorb", "0.1", "--series", "-", "--theory"]).toString().split("\n");
    const columns = header.split(",");
    const row = first.split(",").map(Number);
    for (const name of ["T_grid", "T_continuum"])
        assert.ok(Math.abs(theory[name] - row[columns.indexOf(name)]) <= 1e-12 * row[columns.indexOf(name)], name);
    assert.equal(tavon.session(tavon.experiment({ potential: "oscillator" })).theory(), null);
    session.delete();
});

test("measurements draw what tavon-batch --measure draws and leave its state", () => {
    const scratch = mkdtempSync(join(tmpdir(), "tavon-api-"));
    for (const quantity of ["position", "energy"]) {
        const options = ["--potential", "oscillator", "--steps", "1000", "--measure", quantity, "--seed", "7"];
        const said = execFileSync(process.env.TAVON_BATCH, [...options, "--csv", "state.csv"],
                                  { cwd: scratch }).toString().trim().split("\n")[1].split(",");
        const session = tavon.session(tavon.experiment({ potential: "oscillator", steps: 1000 }));
        session.run();
        const outcome = session.measure({ quantity, seed: 7 });
        assert.equal(outcome.index, Number(said[2]), quantity);
        assert.ok(Math.abs(outcome.value - Number(said[1])) <= 1e-12 * Math.abs(Number(said[1])), quantity);
        const rows = readFileSync(join(scratch, "state.csv"), "utf8").trim().split("\n").slice(1)
            .map((row) => row.split(","));
        const psi = session.psi();
        rows.forEach((row, i) => assert.ok(Math.abs(psi[2 * i] - Number(row[2])) <= 1e-12, `${quantity} re at ${i}`));
        session.delete();
    }
    rmSync(scratch, { recursive: true, force: true });
    const session = tavon.session(tavon.experiment({ potential: "oscillator" }));
    assert.throws(() => session.measure({ quantity: "momentum" }), TypeError);
    session.delete();
});

test("the TypeScript declarations name every key with its type and help", () => {
    const declarations = readFileSync(join(engineDir, "tavon.d.ts"), "utf8");
    for (const field of tavon.schema.fields.filter((f) => f.option && f.inText)) {
        const key = field.key.replaceAll("-", "_");
        assert.match(declarations, new RegExp(`^    ${key}\\??: `, "m"), key);
        assert.ok(declarations.includes(field.help.slice(0, 40)), `${key}'s help`);
    }
    assert.match(declarations, /method\?: "leapfrog" \| "split-operator" \| "crank-nicolson"/);
});

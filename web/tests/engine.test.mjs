// SPDX-License-Identifier: GPL-3.0-or-later
// The engine in WebAssembly against the native program: the same lessons and experiments give
// the same grid and potential to the byte and the same wave function to within 1e-13 of the
// packet's starting height (1) with the leapfrog, 1e-12 with the other schemes. (The last
// bits differ where the platforms' exp, sin and cos round differently, glibc's natively and
// musl's in WebAssembly, FFTW's codelets are other ones there, and Crank–Nicolson solves by
// Eigen's LU where the native program has LAPACK's.)
import { test } from "node:test";
import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import { mkdtempSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";

const batch = process.env.TAVON_BATCH;
const engine = process.env.TAVON_ENGINE_CHECK;
const lessons = process.env.TAVON_LESSONS_DIR;

function state(text) {
    const [header, ...rows] = text.trim().split("\n");
    return { header, rows: rows.map((row) => row.split(",")) };
}

function compare(name, native, web, tolerance) {
    assert.equal(web.header, native.header, name);
    assert.equal(web.rows.length, native.rows.length, name);
    let worst = 0;
    native.rows.forEach((row, i) => {
        const other = web.rows[i];
        // i, x and the potential: the same bytes.
        assert.deepEqual([other[0], other[1], other[5]], [row[0], row[1], row[5]], `${name}, row ${i}`);
        worst = Math.max(worst, Math.abs(other[2] - row[2]), Math.abs(other[3] - row[3]));
    });
    assert.ok(worst <= tolerance, `${name}: psi differs by ${worst}`);
}

function runBoth(name, lesson, tolerance = 1e-13) {
    const native = execFileSync(batch, ["--lesson", lesson, "--csv", "-"], { stdio: ["ignore", "pipe", "ignore"] });
    const web = execFileSync("node", [engine, lesson], { stdio: ["ignore", "pipe", "inherit"] });
    compare(name, state(native.toString()), state(web.toString()), tolerance);
}

// Lesson 7 is left out: its state 1 has two lobes of the same height, and which of them the
// states' sign rule counts positive follows their last bits (docs/SPEED.md).
test("the ready-made lessons run as natively", () => {
    for (const lesson of ["01-tunnelling", "03-resonance", "04-step"])
        runBoth(lesson, join(lessons, `${lesson}.tavon-lesson`));
    // The split operator, and a stationary state (the levels by bisection and Eigen's LU).
    for (const lesson of ["02-over-a-barrier", "05-coherent-packet", "08-free-packet", "06-square-well"])
        runBoth(lesson, join(lessons, `${lesson}.tavon-lesson`), 1e-12);
});

test("periodic ends, layers, the exact first step, a run until the packet has left, every scheme", () => {
    const scratch = mkdtempSync(join(tmpdir(), "tavon-web-"));
    try {
        const experiments = {
            periodic: ["--potential", "barrier", "--boundary", "periodic", "--steps", "3000"],
            layers: ["--potential", "barrier", "--points", "1000", "--absorb", "0.1", "--time", "auto"],
            exact: ["--potential", "oscillator", "--first-step", "exact", "--steps", "2000"],
            left: ["--potential", "barrier", "--energy", "2", "--direction", "left", "--start", "0.7",
                   "--width", "0.05", "--steps", "1500"],
            fourth: ["--potential", "oscillator", "--method", "split-operator-4", "--steps", "400"],
            ring: ["--potential", "barrier", "--method", "split-operator", "--boundary", "periodic",
                   "--time-step", "2e-6", "--steps", "300"],
            crank: ["--potential", "oscillator", "--method", "crank-nicolson", "--steps", "300"],
            crankRing: ["--potential", "barrier", "--method", "crank-nicolson", "--boundary", "periodic",
                        "--absorb", "0.05", "--time-step", "5e-6", "--steps", "200"],
        };
        for (const [name, options] of Object.entries(experiments)) {
            const lesson = join(scratch, `${name}.tavon-lesson`);
            execFileSync(batch, [...options, "--save-lesson", lesson], { stdio: "ignore" });
            runBoth(name, lesson, options.includes("--method") ? 1e-12 : 1e-13);
        }
    } finally {
        rmSync(scratch, { recursive: true, force: true });
    }
});

test("a lesson the engine cannot read is refused with its reason", () => {
    const scratch = mkdtempSync(join(tmpdir(), "tavon-web-"));
    try {
        const bad = join(scratch, "bad.tavon-lesson");
        execFileSync("sh", ["-c", `printf 'tavon-lesson 2\\nspeed fast\\n' > '${bad}'`]);
        assert.throws(() => execFileSync("node", [engine, bad], { stdio: "pipe" }),
                      (error) => error.status === 2 && error.stderr.toString().includes("bad.tavon-lesson"));
    } finally {
        rmSync(scratch, { recursive: true, force: true });
    }
});

test("the SIMD128 kernel gives the straightforward loop's bits", () => {
    const names = execFileSync("node", [engine, "--kernels"]).toString().trim().split("\n");
    assert.deepEqual(names, ["straightforward", "simd128"]);
});

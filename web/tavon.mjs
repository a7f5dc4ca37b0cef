// SPDX-License-Identifier: GPL-3.0-or-later
// Tavon's engine for JavaScript, shaped by the experiment's schema as `import tavon` is for
// Python:
//
//   import createTavon from "./tavon.mjs";
//   const tavon = await createTavon();
//   const experiment = tavon.experiment({ potential: "barrier", points: 2000, absorb: 0.1, time: "auto" });
//   const session = tavon.session(experiment);   // or of tavon.lessonFromText(text).experiment
//   while (!session.finished) session.run({ slice: 100000 });   // a worker answers between slices
//   session.psi();          // Float64Array of re, im pairs, a copy
//   session.observables();  // t, T, R, <x>, <E>, ... as tavon-batch --series names them
// Node loads the engine's CommonJS build, a page or a worker its ES module.
async function loadEngine() {
    if (typeof process === "object" && process.versions?.node) {
        const { createRequire } = await import("node:module");
        return createRequire(import.meta.url)("./tavon-engine-node.cjs");
    }
    return (await import("./tavon-engine-web.mjs")).default;
}

export default async function createTavon() {
    const engine = await (await loadEngine())();
    const schema = JSON.parse(engine.schema());
    // The keys an experiment takes: the text's fields that are options, as keywords.
    const fields = new Map(schema.fields.filter((field) => field.option && field.inText)
        .map((field) => [field.key.replaceAll("-", "_"), field]));

    function experiment(values) {
        let text = "tavon-experiment 1\n";
        for (const [key, value] of Object.entries(values)) {
            const field = fields.get(key);
            if (!field)
                throw new TypeError(`experiment() takes no key '${key}' (it takes ${[...fields.keys()].join(", ")})`);
            text += `${field.key} ${value}\n`;
        }
        const problem = engine.problem(text);
        if (problem)
            throw new Error(problem);
        return Object.freeze({ text, values: Object.freeze({ ...values }) });
    }

    // A lesson file's text: its experiment, and its titles and notes by language.
    function lessonFromText(text) {
        const lesson = engine.lesson(text);
        if (lesson.problem)
            throw new Error(lesson.problem);
        return Object.freeze({
            experiment: Object.freeze({ text: lesson.experimentText, values: Object.freeze({}) }),
            titles: Object.freeze(lesson.titles),
            notes: Object.freeze(lesson.notes),
        });
    }

    function session(of) {
        const running = new engine.Session(of.text);
        const problem = running.problem();
        if (problem) {
            running.delete();
            throw new Error(problem);
        }
        return {
            // One slice of the experiment's own run ({slice: N} steps at most, whole chunks),
            // or {steps: N} more whatever its length; the steps done.
            run({ slice, steps } = {}) {
                if (steps !== undefined)
                    return running.runSteps(steps);
                return running.runSlice(slice ?? Number.MAX_SAFE_INTEGER);
            },
            get finished() { return running.finished(); },
            psi: () => running.psi(),
            observables: () => running.observables(),
            // T_grid and T_continuum of the packet's start, null where there is no scatterer.
            theory: () => running.theory(),
            // A measurement as tavon-batch --measure makes it, leaving the state it gives:
            // {quantity, value, index} (x and its point, or the energy and its level).
            measure({ quantity, seed = 1 }) {
                if (quantity !== "position" && quantity !== "energy")
                    throw new TypeError(`measure() takes quantity "position" or "energy", not '${quantity}'`);
                const { problem, ...outcome } = running.measure(quantity, seed);
                if (problem)
                    throw new Error(problem);
                return outcome;
            },
            delete: () => running.delete(),
        };
    }

    return { schema, experiment, lessonFromText, session };
}

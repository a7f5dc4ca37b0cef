// SPDX-License-Identifier: GPL-3.0-or-later
// Writes tavon.d.ts, the TypeScript declarations of tavon.mjs, from the experiment's schema as
// the engine gives it, so that a page's editor knows every key, its type and its help.
//   node make-declarations.mjs ENGINE.cjs > tavon.d.ts
import { createRequire } from "node:module";
import { resolve } from "node:path";

const createEngine = createRequire(import.meta.url)(resolve(process.argv[2]));
const schema = JSON.parse((await createEngine()).schema());

function typeOf(field) {
    if (field.words?.length)
        return field.words.map((word) => JSON.stringify(word)).join(" | ");
    switch (field.type) {
    case "whole":
    case "real":
        return "number";
    case "real-or-auto":
        return 'number | "auto"';
    default:
        return "string";
    }
}

const keys = schema.fields.filter((field) => field.option && field.inText).map((field) => {
    const help = field.help.replaceAll("*/", "* /");
    const optional = field.key === "potential" ? "" : "?";
    return `    /** ${help} */\n    ${field.key.replaceAll("-", "_")}${optional}: ${typeOf(field)};`;
});

process.stdout.write(`// Made by make-declarations.mjs from the experiment's schema: do not edit.
/** An experiment's values, the keys of tavon-batch's options with underscores. */
export interface ExperimentValues {
${keys.join("\n")}
}

export interface Experiment {
    /** The experiment's text, as a lesson holds it. */
    readonly text: string;
    readonly values: Readonly<ExperimentValues>;
}

export interface Session {
    /** One slice of the experiment's own run, or steps more; the steps done. */
    run(length?: { slice?: number; steps?: number }): number;
    /** The experiment's run has come to its end. */
    readonly finished: boolean;
    /** re and im of every point, a copy. */
    psi(): Float64Array;
    /** The present state's columns, as tavon-batch --series names them. */
    observables(): Record<string, number>;
    /** A measurement as tavon-batch --measure makes it, leaving the state it gives. */
    measure(what: { quantity: "position" | "energy"; seed?: number }): { quantity: string; value: number; index: number };
    /** T_grid and T_continuum (tavon-batch --theory); null where there is no scatterer. */
    theory(): { T_grid: number; T_continuum: number } | null;
    delete(): void;
}

export interface Lesson {
    readonly experiment: Experiment;
    /** By language: "en", "pl". */
    readonly titles: Readonly<Record<string, string>>;
    readonly notes: Readonly<Record<string, string>>;
}

export interface Tavon {
    /** The schema, as tavon-batch --schema writes it. */
    readonly schema: unknown;
    /** Throws an Error with the engine's message for a bad value. */
    experiment(values: ExperimentValues): Experiment;
    /** A lesson file's text; throws an Error naming the line that is wrong. */
    lessonFromText(text: string): Lesson;
    /** Throws an Error where the initial state cannot start. */
    session(experiment: Experiment): Session;
}

export default function createTavon(): Promise<Tavon>;
`);

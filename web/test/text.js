// The program's text, shortened, for the tests of the pieces that read it.

/** @param {string} text */
export const encode = (text) => new TextEncoder().encode(text);

// Around two questions.
export const greeting = "Tolvane\n(NOTE: ...)\n\nNumber of questions? ";
export const first = "\n1. A moon of mass 7e+22 kg is orbiting\nAnswers:\n" +
    "The period of motion of the moon is 2.4e+06 s\n\n";
export const second = "\n2. A planet of mass 6e+24 kg is orbiting\nAnswers:\n" +
    "The period of motion of the planet is 3.2e+07 s\n\n";
export const closing = "Program finished, press enter to exit.";

/**
 * Question `k` about a `body`, with its six answer lines.
 * @param {number} k
 * @param {string} body
 */
export const asked = (k, body) => `\n${k}. A ${body} of mass 7e+22 kg is orbiting\n` +
    "Find the gravitational force on each object.\n\nAnswers:\n" +
    [1, 2, 3, 4, 5, 6].map((n) => `answer ${n} of ${k}\n`).join("") + "\n";

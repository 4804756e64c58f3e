// ESLint's checks of the page's script, its service worker and its tests.
// The modules with no page in them (tsconfig.pure.json lists them) see no
// browser globals: one that touches the page fails here as in the type
// check.
import { readFileSync } from "node:fs";

import js from "@eslint/js";
import globals from "globals";

const pure = JSON.parse(readFileSync(new URL("./tsconfig.pure.json", import.meta.url), "utf8"))
  .include.filter((/** @type {string} */ name) => name.endsWith(".js"));

export default [
  { ignores: ["node_modules/"] },
  js.configs.recommended,
  {
    files: ["*.js", "*/*.js"],
    ignores: ["sw.js", "eslint.config.js", "test/*.js", ...pure],
    languageOptions: {
      sourceType: "module",
      globals: { ...globals.browser, Module: "readonly", createTolvane: "readonly",
                 TOLVANE_VERSION: "readonly" },
    },
  },
  {
    files: pure,
    languageOptions: {
      sourceType: "module",
      globals: { TextEncoder: "readonly", TextDecoder: "readonly" },
    },
  },
  {
    files: ["sw.js"],
    languageOptions: {
      sourceType: "script",
      globals: { ...globals.serviceworker },
    },
  },
  {
    files: ["test/*.js", "eslint.config.js"],
    languageOptions: { globals: { ...globals.node } },
  },
];

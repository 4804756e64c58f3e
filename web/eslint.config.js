// ESLint's checks of the page's script, its service worker and its tests.
import js from "@eslint/js";
import globals from "globals";

export default [
  { ignores: ["node_modules/"] },
  js.configs.recommended,
  {
    files: ["*.js", "text/*.js", "log/*.js", "run/*.js", "practice/*.js", "export/*.js"],
    languageOptions: {
      sourceType: "module",
      globals: { ...globals.browser, Module: "readonly", createTolvane: "readonly" },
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

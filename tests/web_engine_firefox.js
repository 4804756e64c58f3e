// Firefox for the web page's tests: headless Firefox ESR driven through
// WebDriver BiDi by puppeteer-core, which downloads no browser when given
// Debian's. Reads one command a line as JSON on standard input and answers
// each with one line of JSON, {"value": ...} or {"error": "..."}; the test
// suite's Firefox adapter (tests/web_engines.py) speaks it.
"use strict";
const path = require("path");
const readline = require("readline");
const puppeteer = require(path.join(__dirname, "node_modules", "puppeteer-core"));

let browser = null;
let page = null;
let clock = null;
let requests = [];
let view = { width: 1024, height: 768, deviceScaleFactor: 1, isMobile: false };

// A new tab for each page opened, so that no case inherits the last one's
// tab: in one tab through the whole suite, Run again's case failed here
// (the page never waited for a line), though it passes alone. The last tab
// is closed without waiting for it, as it may still hold a long run.
async function freshTab() {
  const last = page;
  page = await browser.newPage();
  page.on("request", (request) => requests.push(request.url()));
  await page.setViewport(view);
  if (last) last.close().catch(() => {});
}

const commands = {
  async launch({ downloads }) {
    browser = await puppeteer.launch({
      browser: "firefox",
      executablePath: "/usr/bin/firefox-esr",
      headless: true,
      defaultViewport: { width: 1024, height: 768 },
      extraPrefsFirefox: {
        "browser.download.dir": downloads,
        "browser.download.folderList": 2,
        "browser.download.useDownloadDir": true,
        "browser.download.always_ask_before_handling_new_types": false,
        "network.proxy.type": 0,
      },
    });
    await freshTab();
  },
  // Opens `url` with the page's clock held at `second` and a half: in a new
  // tab, or with `sameTab` in the last one, as a person reloads a page.
  async open({ url, second, sameTab }) {
    if (!sameTab) {
      await freshTab();
    } else if (clock) {
      await page.removeScriptToEvaluateOnNewDocument(clock.identifier);
    }
    clock = await page.evaluateOnNewDocument(
      `Date.now = () => ${second * 1000 + 500};`);
    await page.goto(url);
  },
  // Runs `script`, a function body, with `args` as its arguments; a promise
  // it returns is waited for.
  async run({ script, args }) {
    return page.evaluate(
      (body, values) => new Function(body).apply(null, values), script, args);
  },
  async keys({ keys }) {
    for (const key of keys) {
      if (["Enter", "Tab", "PageUp", "End", "Escape", "ArrowUp", "ArrowDown",
           "Shift"].includes(key)) {
        await page.keyboard.press(key);
      } else {
        await page.keyboard.type(key);
      }
    }
  },
  // Presses `key` with Control held, as for a shortcut.
  async shortcut({ key }) {
    await page.keyboard.down("Control");
    await page.keyboard.press(key);
    await page.keyboard.up("Control");
  },
  async click({ id }) {
    await page.click("#" + id);
  },
  async wheel({ id, dy }) {
    await page.hover("#" + id);
    await page.mouse.wheel({ deltaY: dy });
  },
  async press({ x, y }) {
    await page.mouse.move(x, y);
    await page.mouse.down();
    await page.mouse.up();
  },
  async pdf() {
    return Buffer.from(await page.pdf({ format: "A4" })).toString("base64");
  },
  // What the page shows, as a PNG file at `path`, to look at.
  async screenshot({ path }) {
    await page.screenshot({ path });
  },
  async viewport({ width, height, scale, mobile }) {
    view = { width, height, deviceScaleFactor: scale, isMobile: mobile };
    await page.setViewport(view);
  },
  async requests() {
    const seen = requests;
    requests = [];
    return seen;
  },
  async quit() {
    await browser.close();
    process.exit(0);
  },
};

const lines = readline.createInterface({ input: process.stdin });
let queue = Promise.resolve();
lines.on("line", (line) => {
  const command = JSON.parse(line);
  queue = queue.then(async () => {
    let answer;
    try {
      answer = { value: (await commands[command.op](command)) ?? null };
    } catch (error) {
      answer = { error: String(error && error.stack || error) };
    }
    process.stdout.write(JSON.stringify(answer) + "\n");
  });
});

"""The three browser engines that the web page's tests and benchmark drive,
each behind the same small adapter: Chromium (Blink) and WebKitGTK (WebKit,
Safari's engine) through Selenium, Firefox ESR (Gecko) through
puppeteer-core and WebDriver BiDi (tests/web_engine_firefox.js). All from
Debian and npm packages, offline.

An adapter opens the page with its clock held at a chosen second, runs
scripts in it, types keys into what has the focus, clicks, scrolls, presses
the mouse, prints to PDF where the engine can, sizes the viewport, and
tells which network requests the page made.
"""
import base64
import json
import os
import shutil
import signal
import socket
import subprocess
import time

from selenium import webdriver
from selenium.webdriver.chrome.service import Service as ChromeService
from selenium.webdriver.common.action_chains import ActionChains
from selenium.webdriver.common.actions.wheel_input import ScrollOrigin
from selenium.webdriver.common.by import By
from selenium.webdriver.common.keys import Keys
from selenium.webdriver.remote.remote_connection import RemoteConnection

HERE = os.path.dirname(os.path.abspath(__file__))
ENGINES = ["chromium", "firefox", "webkit"]
ENTER = "Enter"
TAB = "Tab"
PAGE_UP = "PageUp"
END = "End"
ESCAPE = "Escape"
ARROW_UP = "ArrowUp"
ARROW_DOWN = "ArrowDown"
SHIFT = "Shift"
SELENIUM_KEYS = {ENTER: Keys.ENTER, TAB: Keys.TAB, PAGE_UP: Keys.PAGE_UP,
                 END: Keys.END, ESCAPE: Keys.ESCAPE, ARROW_UP: Keys.ARROW_UP,
                 ARROW_DOWN: Keys.ARROW_DOWN, SHIFT: Keys.SHIFT}


# Scrolls the log so that question arguments[0]'s first line is 12 pixels
# below its top, as a reader who scrolled there sees it: with
# arguments[1] false, its block (a block out of view is not laid out);
# then, once that is, with it true, the line. Returns whether the question
# is in the log.
SCROLL_TO_QUESTION = """
    const log = document.getElementById('log');
    const want = '\\n' + arguments[0] + '. A ';
    const walker = document.createTreeWalker(log, NodeFilter.SHOW_TEXT);
    for (let n = walker.nextNode(); n; n = walker.nextNode()) {
      const i = n.data.indexOf(want);
      if (i < 0) continue;
      if (!arguments[1]) {
        n.parentElement.closest('.block').scrollIntoView();
        return true;
      }
      const r = document.createRange();
      r.setStart(n, i + 1);
      r.setEnd(n, i + 2);
      // WebKit gives a range just after a line end a first box at
      // the end of the line before.
      const boxes = r.getClientRects();
      log.scrollTop += boxes[boxes.length - 1].top -
          log.getBoundingClientRect().top - 12;
      return true;
    }
    return false;"""


def descendants(root):
    """Process `root` and all its descendants, by their pids."""
    children = {}
    for entry in os.listdir("/proc"):
        if not entry.isdigit():
            continue
        try:
            with open(f"/proc/{entry}/stat") as file:
                # The parent follows the command's closing parenthesis.
                parent = int(file.read().rsplit(")", 1)[1].split()[1])
        except (OSError, IndexError, ValueError):
            continue
        children.setdefault(parent, []).append(int(entry))
    found, todo = [], [root]
    while todo:
        pid = todo.pop()
        found.append(pid)
        todo.extend(children.get(pid, []))
    return found


def process_memory(root):
    """The memory that process `root` and each of its descendants hold, in
    bytes, by pid: their proportional set sizes, so that pages they share
    count once."""
    held = {}
    for pid in descendants(root):
        try:
            with open(f"/proc/{pid}/smaps_rollup") as file:
                for line in file:
                    if line.startswith("Pss:"):
                        held[pid] = int(line.split()[1]) * 1024
        except OSError:
            pass
    return held


def tree_memory(root):
    """The memory that process `root` and all its descendants hold, in
    bytes."""
    return sum(process_memory(root).values())


def command(pid):
    """The name of process `pid`'s command, or None once it has ended."""
    try:
        with open(f"/proc/{pid}/comm") as file:
            return file.read().strip()
    except OSError:
        return None


def running(pid):
    """Whether process `pid` still runs (not ended, nor ended and unreaped)."""
    try:
        with open(f"/proc/{pid}/stat") as file:
            return file.read().rsplit(")", 1)[1].split()[0] != "Z"
    except (OSError, IndexError):
        return False


def start(name, folder, downloads):
    """Starts engine `name` with its own profile in `folder`, saving
    downloads into `downloads`."""
    return {"chromium": Chromium, "firefox": Firefox,
            "webkit": WebKit}[name](folder, downloads)


class Selenium:
    """What Chromium and WebKit share: a Selenium session."""
    can_print = False
    can_emulate = False

    def run(self, script, *args):
        return self.driver.execute_script(script, *args)

    def run_async(self, script):
        """Runs `script`, whose last statement is an expression giving a
        promise, and returns what the promise gives."""
        return self.driver.execute_async_script(
            "const done = arguments[arguments.length - 1];"
            f"Promise.resolve((() => {{ return {script}; }})()).then(done);")

    def active_id(self):
        return self.driver.switch_to.active_element.get_attribute("id")

    def memory(self):
        """The whole browser's memory, in bytes: every process its driver
        started."""
        return tree_memory(self.driver_pid())

    def memories(self):
        """The memory of each process the driver started, by pid."""
        return process_memory(self.driver_pid())

    def keys(self, *keys):
        self.driver.switch_to.active_element.send_keys(
            *[SELENIUM_KEYS.get(key, key) for key in keys])

    def shortcut(self, key):
        """Presses `key` with Control held, as for a shortcut."""
        ActionChains(self.driver).key_down(Keys.CONTROL).send_keys(
            key).key_up(Keys.CONTROL).perform()

    def click(self, element_id):
        self.driver.find_element(By.ID, element_id).click()

    def wheel(self, element_id, dy):
        ActionChains(self.driver).scroll_from_origin(
            ScrollOrigin.from_element(
                self.driver.find_element(By.ID, element_id)), 0, dy).perform()

    def quit(self):
        self.driver.quit()

    def alive(self):
        """Whether the browser still runs."""
        return True


class Chromium(Selenium):
    name = "Chromium"
    can_print = True
    can_emulate = True

    def __init__(self, folder, downloads):
        options = webdriver.ChromeOptions()
        options.binary_location = "/usr/bin/chromium"
        for argument in ["--headless=new", "--no-sandbox", "--disable-gpu",
                         "--disable-dev-shm-usage", "--disable-quic",
                         "--no-first-run", "--disable-background-networking",
                         "--disable-component-update", "--disable-sync",
                         "--window-size=1024,768",
                         f"--user-data-dir={folder}/profile"]:
            options.add_argument(argument)
        options.set_capability("goog:loggingPrefs", {"performance": "ALL"})
        self.driver = webdriver.Chrome(
            service=ChromeService("/usr/bin/chromedriver"), options=options)
        self.driver.execute_cdp_cmd("Browser.setDownloadBehavior", {
            "behavior": "allow", "downloadPath": downloads})
        self.clock = None

    def driver_pid(self):
        return self.driver.service.process.pid

    def alive(self):
        return any(command(pid) == "chromium"
                   for pid in descendants(self.driver_pid()))

    def open(self, url, second):
        if self.clock is not None:
            self.driver.execute_cdp_cmd(
                "Page.removeScriptToEvaluateOnNewDocument",
                {"identifier": self.clock})
        self.clock = self.driver.execute_cdp_cmd(
            "Page.addScriptToEvaluateOnNewDocument",
            {"source": f"Date.now = () => {second * 1000 + 500};"}
        )["identifier"]
        self.driver.get(url)

    def press(self, x, y):
        for kind in ["mousePressed", "mouseReleased"]:
            self.driver.execute_cdp_cmd("Input.dispatchMouseEvent", {
                "type": kind, "x": x, "y": y, "button": "left",
                "clickCount": 1})

    def print_pdf(self):
        return base64.b64decode(self.driver.print_page())

    def installability_errors(self):
        """What keeps the open page from being installed as an app."""
        return self.driver.execute_cdp_cmd(
            "Page.getInstallabilityErrors", {})["installabilityErrors"]

    def viewport(self, width, height, scale, mobile):
        self.driver.execute_cdp_cmd("Emulation.setDeviceMetricsOverride", {
            "width": width, "height": height, "deviceScaleFactor": scale,
            "mobile": mobile})

    def reset(self):
        self.driver.execute_cdp_cmd("Emulation.clearDeviceMetricsOverride",
                                    {})
        self.driver.execute_cdp_cmd("Emulation.setEmulatedMedia",
                                    {"features": []})

    def color_scheme(self, scheme):
        self.driver.execute_cdp_cmd("Emulation.setEmulatedMedia", {
            "features": [{"name": "prefers-color-scheme", "value": scheme}]})

    def requests(self):
        urls = []
        for entry in self.driver.get_log("performance"):
            message = json.loads(entry["message"])["message"]
            if message["method"] == "Network.requestWillBeSent":
                url = message["params"]["request"]["url"]
                # The browser's own pages, before the page.
                if not url.startswith(("chrome:", "chrome-untrusted:")):
                    urls.append(url)
        return urls


class WebKit(Selenium):
    """WebKitGTK's MiniBrowser through WebKitWebDriver. It has no headless
    mode, so it draws on an Xvfb screen of its own; nothing runs before the
    page's scripts, so its clock is held by libfaketime, frozen at a second
    that a file names (read anew at each look at the clock)."""
    name = "WebKit"

    def __init__(self, folder, downloads):
        for number in range(90, 140):
            if not os.path.exists(f"/tmp/.X11-unix/X{number}"):
                self.display = f":{number}"
                break
        else:
            raise RuntimeError("no free X display from :90 to :139")
        self.screen = subprocess.Popen(
            ["Xvfb", self.display, "-screen", "0", "1280x1024x24",
             "-nolisten", "tcp"], stdout=subprocess.DEVNULL,
            stderr=subprocess.DEVNULL)
        deadline = time.monotonic() + 30
        while not os.path.exists(f"/tmp/.X11-unix/X{self.display[1:]}"):
            if time.monotonic() > deadline:
                raise RuntimeError("Xvfb did not start")
            time.sleep(0.05)
        # Downloads go to the user's download folder, which GLib reads from
        # the user's folder list.
        os.makedirs(os.path.join(folder, ".config"), exist_ok=True)
        with open(os.path.join(folder, ".config", "user-dirs.dirs"),
                  "w") as dirs:
            dirs.write(f'XDG_DOWNLOAD_DIR="{downloads}"\n')
        self.clock_file = os.path.join(folder, "clock")
        self.set_clock(0)
        environment = dict(
            os.environ, DISPLAY=self.display, HOME=folder, TZ="UTC",
            XDG_CONFIG_HOME=os.path.join(folder, ".config"),
            LD_PRELOAD="/usr/lib/x86_64-linux-gnu/faketime/libfaketime.so.1",
            FAKETIME_TIMESTAMP_FILE=self.clock_file, FAKETIME_NO_CACHE="1",
            FAKETIME_DONT_FAKE_MONOTONIC="1")
        # A port no other program holds: a driver that could not take its
        # port would leave this session talking to another's browser.
        with socket.socket() as probe:
            probe.bind(("127.0.0.1", 0))
            self.port = probe.getsockname()[1]
        # A browser that ends under its driver leaves the driver waiting
        # for it for good: a command fails after this long.
        RemoteConnection.set_timeout(120)
        self.driver_process = subprocess.Popen(
            ["/usr/bin/WebKitWebDriver", f"--port={self.port}"],
            env=environment, stdout=subprocess.DEVNULL,
            stderr=subprocess.DEVNULL)
        self.start_browser()

    def start_browser(self):
        """Starts a MiniBrowser session through the driver."""
        options = webdriver.WebKitGTKOptions()
        options.binary_location = (
            "/usr/lib/x86_64-linux-gnu/webkit2gtk-4.1/MiniBrowser")
        options.add_argument("--automation")
        deadline = time.monotonic() + 30
        while True:
            try:
                self.driver = webdriver.Remote(
                    f"http://127.0.0.1:{self.port}", options=options)
                break
            except Exception:
                if time.monotonic() > deadline:
                    raise
                time.sleep(0.2)
        self.driver.set_window_rect(0, 0, 1024, 768)

    def driver_pid(self):
        return self.driver_process.pid

    def alive(self):
        return any(command(pid) == "MiniBrowser"
                   for pid in descendants(self.driver_process.pid))

    def set_clock(self, second):
        # Put in place whole: the browser reads the file at each look at
        # the clock, and a file read as it is written would give it none,
        # and so the real time.
        stamp = time.strftime("%Y-%m-%d %H:%M:%S", time.gmtime(second))
        with open(self.clock_file + ".new", "w") as file:
            file.write(stamp + "\n")
        os.replace(self.clock_file + ".new", self.clock_file)

    def open(self, url, second):
        self.set_clock(second)
        self.driver.get(url)

    def press(self, x, y):
        actions = ActionChains(self.driver)
        actions.w3c_actions.pointer_action.move_to_location(int(x), int(y))
        actions.w3c_actions.pointer_action.pointer_down()
        actions.w3c_actions.pointer_action.pointer_up()
        actions.perform()

    def print_pdf(self):
        return None

    def viewport(self, width, height, scale, mobile):
        self.driver.set_window_rect(0, 0, width, height)

    def reset(self):
        # A new browser for each case: after some twenty long runs in one
        # MiniBrowser, a page now and then drew no frame for 30 s, though
        # each case passes alone.
        self.driver.quit()
        self.start_browser()

    def color_scheme(self, scheme):
        raise NotImplementedError

    def requests(self):
        # What the page fetched, as it keeps count of it.
        return self.run("return performance.getEntriesByType('resource')"
                        ".map(e => e.name)")

    def quit(self):
        # The browser's processes outlive its driver for a moment, and may
        # still write into its profile folder: quit returns once they end.
        browser = descendants(self.driver_process.pid)[1:]
        try:
            self.driver.quit()
        finally:
            self.driver_process.kill()
            self.driver_process.wait()
            deadline = time.monotonic() + 10
            while any(running(pid) for pid in browser):
                if time.monotonic() > deadline:
                    for pid in browser:
                        if running(pid):
                            os.kill(pid, signal.SIGKILL)
                    break
                time.sleep(0.05)
            # Asked to end, Xvfb removes its socket and lock file; killed,
            # it would leave them, and the display would count as taken.
            self.screen.terminate()
            try:
                self.screen.wait(timeout=10)
            except subprocess.TimeoutExpired:
                self.screen.kill()
                self.screen.wait()


class Firefox:
    """Firefox ESR, headless, through the Node program beside this file."""
    name = "Firefox"
    can_print = True
    # Its WebDriver BiDi has no way to emulate a colour scheme.
    can_emulate = False
    # Whether open() loads the page in the last tab rather than a new one.
    same_tab = False

    def __init__(self, folder, downloads):
        self.process = subprocess.Popen(
            ["node", os.path.join(HERE, "web_engine_firefox.js")],
            stdin=subprocess.PIPE, stdout=subprocess.PIPE, text=True,
            env=dict(os.environ, HOME=folder))
        self.call("launch", downloads=downloads)
        self.focus_script = ("const a = document.activeElement;"
                             "return a ? a.id : null;")

    def call(self, op, **arguments):
        self.process.stdin.write(json.dumps(dict(op=op, **arguments)) + "\n")
        self.process.stdin.flush()
        answer = json.loads(self.process.stdout.readline() or
                            '{"error": "Firefox\'s driver has ended"}')
        if "error" in answer:
            raise RuntimeError(answer["error"])
        return answer["value"]

    def open(self, url, second):
        self.call("open", url=url, second=second, sameTab=self.same_tab)

    def run(self, script, *args):
        return self.call("run", script=script, args=list(args))

    def run_async(self, script):
        return self.call("run", script=f"return {script};", args=[])

    def active_id(self):
        return self.run(self.focus_script)

    def memory(self):
        return tree_memory(self.process.pid)

    def memories(self):
        return process_memory(self.process.pid)

    def keys(self, *keys):
        self.call("keys", keys=list(keys))

    def shortcut(self, key):
        self.call("shortcut", key=key)

    def click(self, element_id):
        self.call("click", id=element_id)

    def wheel(self, element_id, dy):
        self.call("wheel", id=element_id, dy=dy)

    def press(self, x, y):
        self.call("press", x=x, y=y)

    def print_pdf(self):
        return base64.b64decode(self.call("pdf"))

    def viewport(self, width, height, scale, mobile):
        self.call("viewport", width=width, height=height, scale=scale,
                  mobile=mobile)

    def reset(self):
        self.call("viewport", width=1024, height=768, scale=1, mobile=False)

    def color_scheme(self, scheme):
        raise NotImplementedError

    def requests(self):
        return self.call("requests")

    def alive(self):
        """Whether the driver, and the browser it started, still run."""
        return self.process.poll() is None and any(
            "firefox" in (command(pid) or "")
            for pid in descendants(self.process.pid))

    def quit(self):
        try:
            self.process.stdin.write(json.dumps({"op": "quit"}) + "\n")
            self.process.stdin.flush()
            self.process.wait(timeout=30)
        except (OSError, subprocess.TimeoutExpired):
            self.process.kill()


def available(name):
    """Whether this machine has engine `name`."""
    needs = {"chromium": ["/usr/bin/chromium", "/usr/bin/chromedriver"],
             "firefox": ["/usr/bin/firefox-esr",
                         os.path.join(HERE, "node_modules", "puppeteer-core")],
             "webkit": ["/usr/bin/WebKitWebDriver", "/usr/bin/Xvfb"]}[name]
    return all(os.path.exists(need) for need in needs) and (
        name != "firefox" or shutil.which("node") is not None)

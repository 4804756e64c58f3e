"""The installable site folder, served as a school's host serves it: its
manifest and files, offline use, and a new build at the next opening.
"""
import json
import os
import re
import shutil
import struct
import tempfile
import unittest

import web_engines
from web_engines import ENTER
from harness import ENGINE, PAGE, GOLDEN, GOLDEN_SECOND, GREETING, Server, until


def png_size(path):
    with open(path, "rb") as file:
        head = file.read(24)
    return struct.unpack(">II", head[16:24])


class Site(unittest.TestCase):
    """The installable site folder beside the page, served as a host serves
    it: it keeps itself for use with no network, and takes a new build at
    the next opening."""

    @classmethod
    def setUpClass(cls):
        cls.site = os.path.join(os.path.dirname(PAGE), "site")
        cls.folder = tempfile.mkdtemp()
        cls.downloads = os.path.join(cls.folder, "downloads")
        os.mkdir(cls.downloads)
        cls.engine = web_engines.start(ENGINE, cls.folder, cls.downloads)

    @classmethod
    def tearDownClass(cls):
        cls.engine.quit()
        shutil.rmtree(cls.folder)

    def serve(self, site, port=0):
        """Serves a copy of `site` under /school/tolvane/; returns the
        server and the folder's address."""
        root = tempfile.mkdtemp(dir=self.folder)
        shutil.copytree(site, os.path.join(root, "school", "tolvane"))
        server = Server(root, port)
        return server, f"http://127.0.0.1:{server.port}/school/tolvane/"

    def open(self, url, second=GOLDEN_SECOND):
        self.engine.open(url, second)
        until(lambda: self.engine.run(
            "return document.body && document.body.dataset.state") ==
            "waiting", f"the page at {url} never waited for a line")

    def kept_versions(self):
        return self.engine.run_async(
            "caches.keys().then(names => names.join('|'))")

    def run_golden(self):
        """Runs the golden transcript's question count and checks the page
        shows it exactly."""
        with open(GOLDEN, "rb") as file:
            golden = file.read().decode()
        self.engine.keys("40", ENTER)
        until(lambda: self.engine.run(
            "return document.body.dataset.state") == "waiting",
            "no closing prompt")
        self.assertEqual(golden.replace(GREETING, GREETING + "40\n", 1),
                         self.engine.run("return document.getElementById("
                                         "'log').textContent"))

    def test_manifest_and_files(self):
        with open(os.path.join(self.site, "manifest.webmanifest")) as file:
            manifest = json.load(file)
        self.assertEqual("Tolvane", manifest["name"])
        self.assertEqual("Tolvane", manifest["short_name"])
        self.assertEqual("standalone", manifest["display"])
        # The folder itself, under whatever path a host puts it.
        self.assertEqual("./", manifest["start_url"])
        self.assertEqual("./", manifest["scope"])
        sizes = set()
        for icon in manifest["icons"]:
            path = os.path.join(self.site, icon["src"])
            self.assertTrue(os.path.isfile(path), icon["src"])
            self.assertNotIn("/", icon["src"], "an icon from elsewhere")
            if icon["type"] == "image/png":
                width, height = png_size(path)
                self.assertEqual(icon["sizes"], f"{width}x{height}")
                sizes.add(width)
        # Chrome installs with a 192 and a 512 pixel icon; iOS takes the
        # apple-touch-icon, 180 pixels.
        self.assertTrue({192, 512} <= sizes)
        self.assertEqual((180, 180),
                         png_size(os.path.join(self.site, "icon-180.png")))
        with open(os.path.join(self.site, "index.html")) as file:
            index = file.read()
        with open(os.path.join(self.site, "sw.js")) as file:
            worker = file.read()
        for name in os.listdir(self.site):
            if name != "sw.js":
                self.assertIn(f'"{name}"', worker, f"{name} not kept")
        self.assertIn('href="manifest.webmanifest"', index)
        self.assertIn('rel="apple-touch-icon" href="icon-180.png"', index)
        self.assertLessEqual(
            len(index.encode()) + len(worker.encode()), 200 * 1024)
        for reference in ["http:", "https:", "//"]:
            self.assertNotIn(f'href="{reference}', index)

    def test_installs_works_offline_and_updates_at_the_next_opening(self):
        server, url = self.serve(self.site)
        try:
            self.open(url)
            state = self.engine.run_async(
                "navigator.serviceWorker.ready.then(r => r.active.state)")
            self.assertIn(state, ["activating", "activated"])
            until(lambda: self.kept_versions(), "nothing kept for offline")
            if self.engine.name == "Chromium":
                self.assertEqual([], self.engine.installability_errors())
            port = server.port
        finally:
            server.stop()
        # With the server gone, the page opens and runs exactly.
        self.open(url)
        self.run_golden()
        # A new build at the same address: the page open now is the one
        # kept, and the new one shows at the next opening.
        newer = os.path.join(self.folder, "newer")
        shutil.copytree(self.site, newer)
        with open(os.path.join(newer, "index.html")) as file:
            index = file.read()
        with open(os.path.join(newer, "index.html"), "w") as file:
            file.write(index.replace(
                "</head>", '<meta name="build" content="newer">\n</head>'))
        with open(os.path.join(newer, "sw.js")) as file:
            worker = file.read()
        with open(os.path.join(newer, "sw.js"), "w") as file:
            file.write(re.sub(r'VERSION = "[0-9a-f]+"',
                              'VERSION = "0123456789abcdef"', worker))
        server, url = self.serve(newer, port)
        try:
            marker = ("const m = document.querySelector('meta[name=build]');"
                      "return m ? m.content : 'older';")
            self.open(url)
            self.assertEqual("older", self.engine.run(marker))
            # Kept whole and taken over: the older version's files gone.
            until(lambda: re.fullmatch(r"tolvane [^|]* 0123456789abcdef",
                                       self.kept_versions()),
                  "the new build did not take over")
            self.open(url)
            self.assertEqual("newer", self.engine.run(marker))
            self.run_golden()
            for request in self.engine.requests():
                self.assertTrue(
                    request.startswith(url) or
                    request.startswith(("data:", "blob:")),
                    f"a request outside the site: {request}")
        finally:
            server.stop()

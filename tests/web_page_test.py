#!/usr/bin/python3
"""Tests of the web page in the three browser engines, driven as a person
uses it: by typing into its field and pressing Enter, clicking its buttons,
scrolling its log. The cases are written once, in files by concern in
tests/web/ (test_run.py, test_log.py, test_folding.py, test_checking.py,
test_printing.py, test_codes.py, test_exports.py, test_record.py,
test_page.py, test_site.py) over one harness (tests/web/harness.py); each engine is a
small adapter (tests/web_engines.py): Chromium, Firefox ESR and WebKitGTK,
the engine of Safari and of every browser on an iPad or iPhone.

Usage: /usr/bin/python3 tests/web_page_test.py PATH_TO_tolvane.html
                                [--engine chromium|firefox|webkit]
                                [NAME...]
(Chromium unless told.) A NAME picks the tests whose name, or whose
file's class and name (Codes.test_a_link_opens_a_set), or whose file
(test_codes), it is. Needs Debian's chromium, chromium-driver,
python3-selenium, firefox-esr, webkit2gtk-driver, xvfb, faketime and
poppler-utils, and axe-core and puppeteer-core from the npm registry in
tests/node_modules (.ci/install-packages puts them all there). The page is
copied alone into an empty folder and opened from disk, as a teacher opens
a downloaded file, with its clock held at a chosen second.
"""
import os
import sys
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path[:0] = [HERE, os.path.join(HERE, "web")]

from harness import TEST_NAMES, Page  # noqa: E402  (in tests/web/)


def picked(test, names):
    """Whether `test` is one of those `names` pick."""
    module, cls, method = test.id().rsplit(".", 2)
    return not names or any(name in (method, f"{cls}.{method}", cls, module)
                            for name in names)


# The concerns in the order of a person's use of the page: the run first,
# whose first test is a short run that also brings a cold browser's
# WebAssembly up to speed, as the tests after it expect of a page in use.
CONCERNS = ["test_run", "test_checking", "test_log", "test_folding", "test_printing",
            "test_codes", "test_exports", "test_record", "test_page", "test_site"]


def suite():
    """Every test of every concern, in the order of CONCERNS."""
    files = sorted(name[:-3] for name in os.listdir(os.path.join(HERE, "web"))
                   if name.startswith("test_") and name.endswith(".py"))
    if files != sorted(CONCERNS):
        raise SystemExit(f"tests/web/ holds {files}, CONCERNS names {CONCERNS}")
    found = unittest.TestSuite()
    loader = unittest.defaultTestLoader
    for name in CONCERNS:
        for case in loader.loadTestsFromModule(__import__(name)):
            for test in case:
                if picked(test, TEST_NAMES):
                    found.addTest(test)
    return found


if __name__ == "__main__":
    try:
        result = unittest.TextTestRunner(verbosity=2).run(suite())
    finally:
        Page.end_browser()
    sys.exit(0 if result.wasSuccessful() else 1)

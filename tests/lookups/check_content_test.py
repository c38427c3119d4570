#!/usr/bin/python3
"""Runs the content checker of the lookup services' answers (tools/lookups/check-content.py):
the committed data/lookups passes, and a faulty folder fails with the faults named.

Usage: check_content_test.py SOURCE_DIR FIXTURES_DIR
"""
import os
import subprocess
import sys
import unittest

SOURCE, FIXTURES = sys.argv[1], sys.argv[2]
CHECKER = os.path.join(SOURCE, "tools", "lookups", "check-content.py")


def check(folder):
    run = subprocess.run(["/usr/bin/python3", CHECKER, folder], capture_output=True,
                         text=True, encoding="utf-8", timeout=60)
    return run.returncode, run.stdout


class CheckContent(unittest.TestCase):
    def test_the_committed_answers_pass(self):
        code, out = check(os.path.join(SOURCE, "data", "lookups"))
        self.assertEqual(code, 0, out)
        self.assertEqual(out.splitlines()[-1], "0 faults")
        self.assertIn("zodiac-pairs.txt: 144 blocks", out)

    def test_a_faulty_folder_fails_with_its_faults(self):
        # One block of blood-pairs.txt with the A-B score off the rule (62) and a short text;
        # the other files are missing.
        code, out = check(os.path.join(FIXTURES, "lookups"))
        self.assertEqual(code, 1, out)
        for line in ("blood-pairs.txt [A B]: 分数 should be 62",
                     "blood-pairs.txt [A B]: 详解 has 22 characters, wanted 150-300",
                     "fingerprint.txt: missing",
                     "number-owner.txt: missing"):
            self.assertIn(line, out.splitlines())
        self.assertEqual(out.splitlines()[-1], "7 faults")


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1])

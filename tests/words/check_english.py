#!/usr/bin/env python3
"""Plays tests/words/english_tour.txt and english_tutorial.txt (or the scripts given) in English and fails on any Chinese
character drawn outside the compliance overlay and the agreement screen, which exist only for
players in China.

    check_english.py BINARY [SCRIPT...]
"""

import json
import os
import re
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
# CJK ideographs, CJK punctuation and the full-width forms.
CHINESE = re.compile("[\u3000-\u303f\u3400-\u4dbf\u4e00-\u9fff\uff00-\uffef]")
# Only for players in China: the compliance overlay and the agreement screen.
EXEMPT = ("AntiAddictionSystem/", "UserInfo/")
# Rivals' nicknames are names, not words of the interface: they read the same in every language.
NAMES = re.compile(r"^RankingListPanel/RankingList/Item\d+/Name$")


def first_line_args(script):
    with open(script, encoding="utf-8") as f:
        first = f.readline()
    return first[2:].split() if first.startswith("#!") else []


def check(binary, script):
    faults = []
    with tempfile.TemporaryDirectory() as data:
        run = subprocess.run(
            [binary, "--headless", "--data-dir", data, "--script", script]
            + first_line_args(script),
            capture_output=True, text=True, timeout=900)
    if run.returncode != 0:
        return ["%s: the run failed (%d):\n%s%s" % (script, run.returncode, run.stdout[-2000:],
                                                     run.stderr[-2000:])]
    screen, screens = "start", 0
    for line in run.stdout.splitlines():
        if not line.startswith("{"):
            screen = line.strip()
            continue
        texts = json.loads(line).get("texts")
        if texts is None:
            continue
        screens += 1
        for t in texts:
            if t["path"].startswith(EXEMPT) or NAMES.match(t["path"]):
                continue
            if CHINESE.search(t["text"]):
                faults.append("%s: %s: %s = %r" % (os.path.basename(script), screen, t["path"],
                                                   t["text"]))
    if screens == 0:
        faults.append("%s: no `texts` answer read" % script)
    return faults


def main():
    if len(sys.argv) < 2:
        sys.exit(__doc__)
    scripts = sys.argv[2:] or [os.path.join(HERE, name)
                               for name in ("english_tour.txt", "english_tutorial.txt")]
    faults = []
    for script in scripts:
        faults += check(sys.argv[1], script)
    for fault in faults:
        print(fault)
    sys.exit(1 if faults else 0)


if __name__ == "__main__":
    main()

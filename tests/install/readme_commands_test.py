#!/usr/bin/env python3
"""The README's play and test commands each do what they say in either order: where they
share a build folder, the test command sets every cache option the play command turns
off, and .ci/run calls the test command as the README gives it.

Run:  python3 tests/install/readme_commands_test.py [SOURCE_DIR]
"""

import os
import re
import shlex
import sys

ROOT = sys.argv[1] if len(sys.argv) > 1 else os.path.dirname(os.path.dirname(os.path.dirname(
    os.path.abspath(__file__))))


def command_under(readme, heading):
    section = readme.split("\n## " + heading + "\n", 1)[1]
    return re.search(r"```sh\n(.*?)\n```", section, re.S).group(1).strip()


def configures(command):
    """{build folder: {option: value}} of every `cmake -S . -B DIR ...` in the command."""
    found = {}
    for step in command.split("&&"):
        words = shlex.split(step)
        if words[:1] != ["cmake"] or "-B" not in words:
            continue
        options = dict(w[2:].split("=", 1) for w in words if w.startswith("-D"))
        found[words[words.index("-B") + 1]] = options
    return found


def main():
    readme = open(os.path.join(ROOT, "README.md"), encoding="utf-8").read()
    play, test = command_under(readme, "Play"), command_under(readme, "Test")
    faults = []
    tests = configures(test)
    for folder, options in configures(play).items():
        if folder not in tests:
            continue
        for key, value in options.items():
            if key in ("CMAKE_BUILD_TYPE",):
                continue
            if value.upper() in ("OFF", "0", "FALSE") and key not in tests[folder]:
                faults.append("the test command leaves %s as the play command set it (%s) in %s/"
                              % (key, value, folder))
    ci = open(os.path.join(ROOT, ".ci", "run"), encoding="utf-8").read()
    if test not in ci.replace(" -DSWORDBOW_WERROR=ON", ""):
        faults.append(".ci/run does not call the README's test command")
    for fault in faults:
        print("README: " + fault)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())

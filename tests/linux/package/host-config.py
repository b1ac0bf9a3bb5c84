#!/usr/bin/env python3
"""host-config.py FILE MAKER YEAR: checks the host's settings page of the program, as its
settings tool reads it: the program's name and label, the option that always comes
first, the Speed slider (Slow on the left, Fast on the right, as the host's other pages
run a delay) and the description's last line, who wrote it and when. Prints each fault;
on none, prints 'SLOW FAST DEFAULT': the --speed the slider passes at its left end, at
its right end, and by default."""
import sys
import xml.etree.ElementTree as ElementTree

EXPECTED_ROOT = {"name": "quibel", "_label": "Quibel"}
EXPECTED_SLIDER = {
    "type": "slider",
    "arg": "--speed %",
    "_label": "Speed",
    "_low-label": "Slow",
    "_high-label": "Fast",
    "low": "1",
    "high": "101",
    "default": "15",
    "convert": "invert",
}


def attribute_faults(what, element, expected):
    return [
        f"{what}: {key}={element.get(key)!r}, expected {value!r}"
        for key, value in expected.items()
        if element.get(key) != value
    ]


def passed_speeds(slider):
    """The --speed the slider passes at its left end, its right end and by default. The
    default is a value of the option; convert="invert" turns the slider around, so that
    its left end passes the high value."""
    low, high = int(slider.get("low")), int(slider.get("high"))
    default = int(slider.get("default"))
    if slider.get("convert") == "invert":
        return high, low, default
    return low, high, default


def slider_faults(slider):
    try:
        left, right, default = passed_speeds(slider)
    except (TypeError, ValueError):
        return ["<number id='speed'>: low, high or default is not a number"]
    faults = []
    # A period: the larger, the slower, so the Slow end must pass the larger one.
    if left <= right:
        faults.append(f"<number id='speed'>: its Slow end passes {left}, its Fast end {right}")
    if not min(left, right) <= default <= max(left, right):
        faults.append(f"<number id='speed'>: default {default} outside {right} to {left}")
    return faults


def description_faults(description, maker, year):
    lines = [line.strip() for line in (description.text or "").strip().splitlines()]
    written = f"Written by {maker}; {year}."
    if not lines or lines[-1] != written:
        return [f"the description's last line is {lines[-1:]}, expected {written!r}"]
    return []


def faults_of(root, maker, year):
    faults = []
    if root.tag != "screensaver":
        return [f"the root element is <{root.tag}>, expected <screensaver>"]
    faults += attribute_faults("<screensaver>", root, EXPECTED_ROOT)
    commands = [command.get("arg") for command in root.findall("command")]
    if commands != ["--root"]:
        faults.append(f"<command> args {commands}, expected ['--root']")
    sliders = root.findall("number[@id='speed']")
    if len(sliders) != 1:
        faults.append(f"{len(sliders)} <number id='speed'> elements, expected 1")
    else:
        faults += attribute_faults("<number id='speed'>", sliders[0], EXPECTED_SLIDER)
        faults += slider_faults(sliders[0])
    others = [element.tag for element in root if element.tag not in
              ("command", "number", "_description")]
    if others:
        faults.append(f"elements the settings page should not have: {others}")
    description = root.find("_description")
    if description is None or not (description.text or "").strip():
        faults.append("no <_description> text")
    else:
        faults += description_faults(description, maker, year)
    return faults


def main(path, maker, year):
    try:
        root = ElementTree.parse(path).getroot()
    except (OSError, ElementTree.ParseError) as error:
        print(f"{path} does not parse: {error}")
        return 1
    faults = faults_of(root, maker, year)
    for fault in faults:
        print(f"{path}: {fault}")
    if faults:
        return 1
    print(*passed_speeds(root.find("number[@id='speed']")))
    return 0


if __name__ == "__main__":
    if len(sys.argv) != 4:
        print("usage: host-config.py FILE MAKER YEAR")
        sys.exit(2)
    sys.exit(main(*sys.argv[1:]))

#!/usr/bin/env python3
"""host-config.py FILE: checks the host's settings page of the program, as its settings
tool reads it: the program's name and label, the option that always comes first, and
the Speed slider. Prints each fault; on none, prints the slider's 'LOW HIGH DEFAULT'."""
import sys
import xml.etree.ElementTree as ElementTree

EXPECTED_ROOT = {"name": "quibel", "_label": "Quibel"}
EXPECTED_SLIDER = {
    "type": "slider",
    "arg": "--speed %",
    "_label": "Speed",
    "_low-label": "Fast",
    "_high-label": "Slow",
    "low": "1",
    "high": "101",
    "default": "15",
}


def attribute_faults(what, element, expected):
    return [
        f"{what}: {key}={element.get(key)!r}, expected {value!r}"
        for key, value in expected.items()
        if element.get(key) != value
    ]


def faults_of(root):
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
    others = [element.tag for element in root if element.tag not in
              ("command", "number", "_description")]
    if others:
        faults.append(f"elements the settings page should not have: {others}")
    description = root.find("_description")
    if description is None or not (description.text or "").strip():
        faults.append("no <_description> text")
    return faults


def main(path):
    try:
        root = ElementTree.parse(path).getroot()
    except (OSError, ElementTree.ParseError) as error:
        print(f"{path} does not parse: {error}")
        return 1
    faults = faults_of(root)
    for fault in faults:
        print(f"{path}: {fault}")
    if faults:
        return 1
    slider = root.find("number[@id='speed']")
    print(slider.get("low"), slider.get("high"), slider.get("default"))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1]))

#!/usr/bin/env python3
"""Draws the wizard's PNG images into installer/qml/img/ from the SVG shapes below (needs rsvg-convert
from librsvg2-bin). The PNGs are kept in the repository; run this again after changing a shape."""
import os
import subprocess
import tempfile

BLUE = "#0068B5"
GREY = "#ACB0B6"
DARK = "#2D3741"
ORANGE = "#FF4500"
GREEN = "#3CB371"
WHITE = "#ffffff"

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "installer", "qml", "img")


def svg(body, view=48, width=None, height=None):
    w = width or view
    h = height or view
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" '
            f'viewBox="0 0 {w if width else view} {h if height else view}">{body}</svg>')


def stroke(path, colour=BLUE, width=4):
    return (f'<path d="{path}" fill="none" stroke="{colour}" stroke-width="{width}" '
            f'stroke-linecap="round" stroke-linejoin="round"/>')


def box(selected, disabled, round_shape):
    colour = GREY if disabled else BLUE
    if round_shape:
        frame = f'<circle cx="24" cy="24" r="19" fill="{WHITE}" stroke="{colour}" stroke-width="3"/>'
        mark = f'<circle cx="24" cy="24" r="10" fill="{colour}"/>' if selected else ""
    else:
        fill = colour if selected else WHITE
        frame = (f'<rect x="5" y="5" width="38" height="38" rx="3" fill="{fill}" stroke="{colour}" '
                 f'stroke-width="3"/>')
        mark = stroke("M13 24 L21 32 L35 16", WHITE, 4.5) if selected else ""
    return frame + mark


SHAPES = {
    "alert-triangle": (f'<path d="M24 4 L45 42 H3 Z" fill="{ORANGE}" stroke="{ORANGE}" stroke-width="2" '
                       f'stroke-linejoin="round"/>' + stroke("M24 17 V29", WHITE, 4.5) +
                       f'<circle cx="24" cy="35.5" r="2.6" fill="{WHITE}"/>', [48, 64]),
    "arrow-left": (stroke("M38 24 H10 M21 12 L9 24 L21 36", WHITE, 4.5), [48]),
    "arrow-right": (stroke("M10 24 H38 M27 12 L39 24 L27 36", WHITE, 4.5), [48]),
    "caret-up": (f'<path d="M10 31 L24 16 L38 31 Z" fill="{BLUE}"/>', [32]),
    "caret-down": (f'<path d="M10 17 L24 32 L38 17 Z" fill="{BLUE}"/>', [32]),
    "caret-up-white": (f'<path d="M10 31 L24 16 L38 31 Z" fill="{WHITE}"/>', [32]),
    "caret-down-white": (f'<path d="M10 17 L24 32 L38 17 Z" fill="{WHITE}"/>', [32]),
    "check-mark": (f'<circle cx="24" cy="24" r="21" fill="{GREEN}"/>' + stroke("M13 24 L21 32 L35 16", WHITE, 4.5),
                   [48]),
    "chevron-small-up": (stroke("M14 30 L24 20 L34 30", BLUE, 3.5), [64]),
    "chevron-small-down": (stroke("M14 19 L24 29 L34 19", BLUE, 3.5), [64]),
    "chevron-double-small-up": (stroke("M14 24 L24 14 L34 24 M14 34 L24 24 L34 34", BLUE, 3.5), [48]),
    "chevron-double-small-down": (stroke("M14 14 L24 24 L34 14 M14 24 L24 34 L34 24", BLUE, 3.5), [48]),
    "copy": (f'<rect x="16" y="16" width="24" height="26" rx="2" fill="{WHITE}" stroke="{BLUE}" stroke-width="3"/>'
             + stroke("M10 34 V8 H32", BLUE, 3), [48]),
    "cross": (stroke("M13 13 L35 35 M35 13 L13 35", DARK, 3.5), [32]),
    "default-product": (f'<rect x="6" y="6" width="36" height="36" rx="4" fill="{BLUE}"/>' +
                        stroke("M14 19 L24 14 L34 19 V30 L24 35 L14 30 Z M14 19 L24 24 L34 19 M24 24 V35",
                               WHITE, 2.2), [128]),
    "hourglass": (stroke("M13 6 H35 M13 42 H35 M15 6 C15 18 33 20 33 42 M33 6 C33 18 15 20 15 42", BLUE, 3) +
                  f'<path d="M18 39 C20 33 28 33 30 39 Z" fill="{BLUE}"/>', [48, 128]),
    "package-installed": (f'<path d="M8 16 L24 8 L40 16 V34 L24 42 L8 34 Z" fill="{BLUE}"/>' +
                          stroke("M16 25 L22 31 L33 19", WHITE, 3.5), [48]),
    "package-replace": (f'<path d="M8 16 L24 8 L40 16 V34 L24 42 L8 34 Z" fill="{GREEN}"/>' +
                        stroke("M16 22 H31 M26 17 L31 22 L26 27 M32 30 H17 M22 25 L17 30 L22 35", WHITE, 2.5),
                        [48]),
    "package-uninstall": (f'<path d="M8 16 L24 8 L40 16 V34 L24 42 L8 34 Z" fill="{GREY}"/>' +
                          stroke("M17 18 L31 32 M31 18 L17 32", WHITE, 3.5), [48]),
    "refresh": (stroke("M38 24 A14 14 0 1 1 33.9 14.1 M34 6 V14.5 H25.5", WHITE, 4), [48]),
    "window-minimise": (stroke("M14 32 H34", DARK, 3), [32]),
    "window-maximise": (f'<rect x="13" y="13" width="22" height="22" fill="none" stroke="{DARK}" stroke-width="3"/>',
                        [32]),
    "window-restore": (f'<rect x="11" y="18" width="18" height="18" fill="none" stroke="{DARK}" stroke-width="3"/>'
                       + stroke("M18 18 V11 H37 V30 H29", DARK, 3), [32]),
}

for state, selected, disabled in [("empty", False, False), ("selected", True, False),
                                  ("empty-disabled", False, True), ("selected-disabled", True, True)]:
    SHAPES[f"checkbox-{state}"] = (box(selected, disabled, False), [32, 48])
    SHAPES[f"radio-button-{state}"] = (box(selected, disabled, True), [32, 48])

APP_ICON = (f'<rect x="2" y="2" width="44" height="44" rx="9" fill="{BLUE}"/>' +
            stroke("M15 33 V15 H26 A5 5 0 0 1 26 24 H15 M24 24 H27 A5 5 0 0 1 27 33 H15", WHITE, 4))

LOGO = svg(f'<rect width="206" height="120" fill="none"/>'
           f'<rect x="8" y="22" width="76" height="76" rx="14" fill="{BLUE}"/>' +
           stroke("M31 78 V42 H50 A9 9 0 0 1 50 60 H31 M47 60 H53 A9 9 0 0 1 53 78 H31", WHITE, 6) +
           f'<text x="92" y="72" font-family="sans-serif" font-size="31" font-weight="bold" '
           f'fill="{BLUE}">bramo</text>', width=206, height=120)


def render(text, size_w, size_h, name):
    with tempfile.NamedTemporaryFile("w", suffix=".svg", delete=False) as source:
        source.write(text)
    try:
        subprocess.run(["rsvg-convert", "-w", str(size_w), "-h", str(size_h), "-o",
                        os.path.join(OUT, name), source.name], check=True)
    finally:
        os.unlink(source.name)


def main():
    os.makedirs(os.path.join(OUT, "app-icon"), exist_ok=True)
    for name, (body, sizes) in SHAPES.items():
        for size in sizes:
            render(svg(body), size, size, f"{name}-{size}x{size}.png")
    for size in [16, 20, 24, 32, 40, 48, 64, 128, 256, 512, 1024]:
        render(svg(APP_ICON), size, size, f"app-icon/common-{size}x{size}.png")
    render(LOGO, 206, 120, "bramo-logo-206x120.png")


if __name__ == "__main__":
    main()

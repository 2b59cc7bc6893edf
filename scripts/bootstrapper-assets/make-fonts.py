#!/usr/bin/python3
"""Makes the bootstrapper window's two font cuts, "Korvel" and "Korvel Light", from DejaVu Sans and
DejaVu Sans ExtraLight (Debian's fonts-dejavu-core and fonts-dejavu-extra): the Latin, Latin-1 and
punctuation glyphs only, renamed, as the Bitstream Vera licence asks of a changed copy.

Needs python3-fonttools. Usage: make-fonts.py OUTPUT_FOLDER"""
import sys

from fontTools import subset
from fontTools.ttLib import TTFont

SOURCES = {
    "Korvel_Rg.ttf": ("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", "Korvel", "Regular"),
    "Korvel_Lt.ttf": ("/usr/share/fonts/truetype/dejavu/DejaVuSans-ExtraLight.ttf", "Korvel Light", "Regular"),
}
UNICODES = list(range(0x20, 0x7F)) + list(range(0xA0, 0x180)) + list(range(0x2010, 0x2050)) + [0x20AC]


def rename(font, family, style):
    names = font["name"]
    # Only the plain family and style names: a typographic family would merge both cuts into "Korvel".
    for record_id in (16, 17, 21, 22):
        names.removeNames(nameID=record_id)
    postscript = (family + "-" + style).replace(" ", "")
    for record_id, text in ((1, family), (2, style), (3, postscript + "-1.0"), (4, family + " " + style),
                            (6, postscript)):
        names.setName(text, record_id, 3, 1, 0x409)
        names.setName(text, record_id, 1, 0, 0)


def main(output):
    for name, (source, family, style) in SOURCES.items():
        font = TTFont(source)
        options = subset.Options()
        options.name_IDs = ["*"]
        options.notdef_outline = True
        subsetter = subset.Subsetter(options)
        subsetter.populate(unicodes=UNICODES)
        subsetter.subset(font)
        rename(font, family, style)
        font.save(output + "/" + name)


if __name__ == "__main__":
    main(sys.argv[1])

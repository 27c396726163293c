#!/usr/bin/python3
"""Draws the export watermarks (French and English) with the packaged Comic Neue face.

Both pictures have the same size: the export places either by the French one's size.
Run from anywhere; writes watermark-FR.png and watermark-EN.png beside this script.
"""
import os
from PIL import Image, ImageDraw, ImageFont

HERE = os.path.dirname(os.path.abspath(__file__))
FONT = os.path.join(HERE, "..", "theme", "ComicNeue-Bold.otf")
SIZE = (480, 120)
TEXTS = {"FR": "Fait avec VEXO", "EN": "Made with VEXO"}


def draw(text):
    image = Image.new("RGBA", SIZE, (255, 255, 255, 0))
    d = ImageDraw.Draw(image)
    d.rounded_rectangle((8, 8, SIZE[0] - 8, SIZE[1] - 8), radius=28, fill=(255, 255, 255, 190),
                        outline=(40, 40, 48, 220), width=4)
    font = ImageFont.truetype(FONT, 58)
    box = d.textbbox((0, 0), text, font=font)
    x = (SIZE[0] - (box[2] - box[0])) / 2 - box[0]
    y = (SIZE[1] - (box[3] - box[1])) / 2 - box[1]
    d.text((x, y), text, font=font, fill=(40, 40, 48, 235))
    return image


for lang, text in TEXTS.items():
    draw(text).save(os.path.join(HERE, "watermark-%s.png" % lang), optimize=True)

"""Whether icons read on a browser tab's light and dark grounds, by their pixels: laid over
each ground, enough of the picture must stand out from it in lightness. Black letters and
a dark red on a dark tab do not; the same mark on a light disc does.

    python3 icon_reading.py FILE.png|FILE.ico ...   every picture (each size of an icon)
                                                     on both grounds; prints what is wrong
                                                     and exits 1 when anything is
"""
import sys

from PIL import Image

# The tab strips' grounds of a light and a dark browser theme.
GROUNDS = {"light": (255, 255, 255), "dark": (32, 33, 36)}
# A pixel stands out from the ground when their lightness (0 to 255) differs by this much;
# the picture reads when this share of its pixels does.
STANDS_OUT = 80
SHARE = 0.12


def lightness(rgb):
    r, g, b = rgb[:3]
    return 0.299 * r + 0.587 * g + 0.114 * b


def reads_on(picture, ground):
    """None when the RGB picture (laid over `ground` already) reads, else why not."""
    pixels = list(picture.convert("RGB").getdata())
    ground_lightness = lightness(ground)
    out = sum(1 for p in pixels if abs(lightness(p) - ground_lightness) >= STANDS_OUT)
    share = out / len(pixels)
    if share < SHARE:
        return "%.0f %% of its pixels stand out from the ground, not %.0f %%" % (100 * share, 100 * SHARE)
    return None


def over(picture, ground):
    laid = Image.new("RGBA", picture.size, ground + (255,))
    laid.alpha_composite(picture.convert("RGBA"))
    return laid.convert("RGB")


def pictures_of(path):
    image = Image.open(path)
    if path.lower().endswith(".ico"):
        for size in sorted(image.ico.sizes()):
            image.size = size
            yield "%dx%d" % size, image.copy()
    else:
        yield "%dx%d" % image.size, image


if __name__ == "__main__":
    faults = []
    for path in sys.argv[1:]:
        for size, picture in pictures_of(path):
            for name, ground in GROUNDS.items():
                fault = reads_on(over(picture, ground), ground)
                if fault:
                    faults.append("%s at %s on a %s tab: %s" % (path, size, name, fault))
    for fault in faults:
        print(fault)
    sys.exit(1 if faults else 0)

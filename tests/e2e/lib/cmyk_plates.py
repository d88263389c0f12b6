"""Reads a CMYK picture that Ghostscript's pamcmyk32 device made of a whole logo's box and
checks where its inks are: outside the emblem (the ring of the wording and the dots, and
the lower part where the monogram stands) there is black ink and no cyan, magenta or yellow
at all. With "process", the emblem has all four inks; with "none", no pixel anywhere has
cyan, magenta or yellow. Prints one line per fault; exits 1 on any.

    python3 cmyk_plates.py PICTURE.pam process|none
"""
import sys

data = open(sys.argv[1], "rb").read()
end = data.index(b"ENDHDR\n") + len(b"ENDHDR\n")
fields = dict(line.split(b" ", 1) for line in data[:end].split(b"\n")[1:-2])
width, height = int(fields[b"WIDTH"]), int(fields[b"HEIGHT"])
pixels = data[end:]
expected = sys.argv[2]
faults = []

# The box is the circle with a margin of 0.1 cm; the centre is the box's.
cx, cy = width / 2, height / 2
counts = {"outside": [0, 0], "emblem": [0, 0, 0, 0]}
for y in range(height):
    row = pixels[y * width * 4:(y + 1) * width * 4]
    for x in range(width):
        c, m, yellow, k = row[4 * x:4 * x + 4]
        dx, dy = (x + 0.5 - cx) / cx, (y + 0.5 - cy) / cy
        # The emblem lies within three quarters of the half box, and above the monogram,
        # whose capitals begin at a fifth of it below the centre.
        emblem = dx * dx + dy * dy < 0.75 * 0.75 and dy < 0.19
        if not emblem:
            counts["outside"][0] += k > 128
            counts["outside"][1] += (c or m or yellow) > 0
        else:
            counts["emblem"][0] += c > 0
            counts["emblem"][1] += m > 0
            counts["emblem"][2] += yellow > 0
            counts["emblem"][3] += k > 0
outside_black, outside_colour = counts["outside"]
if outside_black < width * height / 50:
    faults.append("little black ink outside the emblem: %d pixels" % outside_black)
if outside_colour:
    faults.append("%d pixels outside the emblem have cyan, magenta or yellow" % outside_colour)
if expected == "process" and min(counts["emblem"][:3]) < width * height / 50:
    faults.append("the emblem lacks a process ink: %s" % counts["emblem"])
if expected == "none" and any(counts["emblem"][:3]):
    faults.append("the emblem has cyan, magenta or yellow: %s" % counts["emblem"])
for fault in faults:
    print(fault)
sys.exit(1 if faults else 0)

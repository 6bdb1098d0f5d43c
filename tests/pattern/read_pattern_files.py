#!/usr/bin/env python3
"""The sail pattern's DXF and SVG, written by the program, read back with real readers: ezdxf
for the drawing, an XML parser and rsvg-convert for the picture."""
import math
import os
import re
import struct
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ET

try:
    import ezdxf
except ImportError:
    sys.exit("ezdxf is not installed: run scripts/install-deps (python3-ezdxf)")

PROGRAM = sys.argv[1]
GOLDEN = sys.argv[2]
TOLERANCE = 0.1  # mm

# The planform of each size as its fields show it, in mm, and where the profiles put the
# bridle points: A points from the nose down the centre line, B points from the nose along F.
SIZES = {
    "100": {"A": 1000.0, "B": 500.0, "F": 1000.0, "G": 765.4, "root": 707.1 + 292.9,
            "A_marks": [87.0] + [83.3 * k for k in range(2, 13)],
            "B_marks": [105.2 + 166.7 * j for j in range(6)]},
    "150": {"A": 1500.0, "B": 750.0, "F": 1500.0, "G": 1148.1, "root": 1060.7 + 439.3,
            "A_marks": [130.5] + [125.0 * k for k in range(2, 13)],
            "B_marks": [157.75 + 250.0 * j for j in range(6)]},
    "300": {"A": 3000.0, "B": 1500.0, "F": 3000.0, "G": 2296.2, "root": 2121.4 + 878.6,
            "A_marks": [261.0] + [250.0 * k for k in range(2, 13)],
            "B_marks": [315.5 + 500.0 * j for j in range(6)]},
}

failures = []


def check(condition, what):
    if not condition:
        failures.append(what)


def near(a, b, tol=TOLERANCE):
    return abs(a - b) <= tol


def dist_to_segment(p, a, b):
    ax, ay = b[0] - a[0], b[1] - a[1]
    t = ((p[0] - a[0]) * ax + (p[1] - a[1]) * ay) / (ax * ax + ay * ay)
    t = max(0.0, min(1.0, t))
    return math.hypot(p[0] - a[0] - t * ax, p[1] - a[1] - t * ay)


def outward_distance(p, a, b):
    """Signed distance of p from the line a-b, positive to its right: outside a
    counter-clockwise outline."""
    ax, ay = b[0] - a[0], b[1] - a[1]
    length = math.hypot(ax, ay)
    return ((p[0] - a[0]) * ay - (p[1] - a[1]) * ax) / length


def edges(points):
    return [(points[i], points[(i + 1) % len(points)]) for i in range(len(points))]


def run(args):
    result = subprocess.run([PROGRAM, "--batch"] + args, capture_output=True)
    if result.returncode != 0:
        failures.append(f"{args}: exit {result.returncode}: {result.stderr.decode()}")
    return result.stdout


# The drawing's unit: "mm" (the workshop in cm or mm) or "in"; its $INSUNITS and $MEASUREMENT,
# and how many mm one of its units is.
UNITS = {"mm": (4, 1, 1.0), "in": (1, 0, 25.4)}


def check_dxf(name, path, size, one_piece, seam, hem, unit="mm"):
    doc = ezdxf.readfile(path)
    insunits, measurement, scale = UNITS[unit]
    check(doc.dxfversion == "AC1015", f"{name}: version {doc.dxfversion}")
    check(doc.header["$INSUNITS"] == insunits, f"{name}: $INSUNITS {doc.header['$INSUNITS']}")
    check(doc.header["$MEASUREMENT"] == measurement, f"{name}: $MEASUREMENT")
    layers = {layer.dxf.name for layer in doc.layers}
    check({"CUT", "DRAW", "MARK", "TEXT"} <= layers, f"{name}: layers {layers}")
    msp = doc.modelspace()
    # Every length below is checked in mm, whatever unit the drawing is in.
    cut = [[(x * scale, y * scale) for x, y in e.get_points("xy")]
           for e in msp.query("LWPOLYLINE[layer=='CUT']")]
    draw = [[(x * scale, y * scale) for x, y in e.get_points("xy")]
            for e in msp.query("LWPOLYLINE[layer=='DRAW']")]
    check(all(e.closed for e in msp.query("LWPOLYLINE")), f"{name}: an open outline")
    pieces = 1 if one_piece else 3
    check(len(cut) == pieces and len(draw) == pieces, f"{name}: {len(cut)} cut, {len(draw)} draw")
    s = SIZES[size]

    # The draw outlines' edges are the planform's letters.
    if one_piece:
        expected = [sorted([s["B"], s["B"], s["F"], s["F"], s["G"], s["G"]])]
    else:
        wing = sorted([s["A"], s["F"], s["G"]])
        expected = [wing, sorted([s["A"], s["A"], s["B"], s["B"]]), wing]
        check(near(s["A"], s["root"]), f"{name}: the root D + E is not A")
    for k, outline in enumerate(draw):
        lengths = sorted(math.dist(a, b) for a, b in edges(outline))
        check(len(lengths) == len(expected[k]) and
              all(near(x, y) for x, y in zip(lengths, expected[k])),
              f"{name}: piece {k} edges {lengths}, expected {expected[k]}")

    # Each cut line lies at its allowance outside the draw line: a seam at the roots of three
    # pieces (the vertical edges), a hem elsewhere.
    for k, (c, d) in enumerate(zip(cut, draw)):
        allowance = []
        for a, b in edges(d):
            seam_edge = not one_piece and abs(a[0] - b[0]) < 1e-6
            allowance.append(seam if seam_edge else hem)
        for i, (a, b) in enumerate(edges(d)):
            parallel = [(p, q) for p, q in edges(c)
                        if near(outward_distance(p, a, b), allowance[i]) and
                        near(outward_distance(q, a, b), allowance[i]) and math.dist(p, q) > 1e-6]
            check(parallel or (allowance[i] == 0 and all(near(x, y, 1e-3) for x, y in zip(c, d))),
                  f"{name}: piece {k} edge {i} has no cut edge {allowance[i]} mm out")
        for p in c:
            on_offset = any(near(outward_distance(p, a, b), allowance[i])
                            for i, (a, b) in enumerate(edges(d)))
            nearest = min(dist_to_segment(p, a, b) for a, b in edges(d))
            corner = min(math.dist(p, q) for q in d)
            check(on_offset, f"{name}: piece {k} cut vertex {p} on no offset edge")
            check(nearest >= min(seam, hem) - TOLERANCE,
                  f"{name}: piece {k} cut vertex {p} only {nearest} mm from the draw line")
            check(corner <= 2 * max(seam, hem) + TOLERANCE,
                  f"{name}: piece {k} cut vertex {p} {corner} mm from its corner")

    # The crosses of the attachment points, and their labels.
    arms = {"h": [], "v": []}
    for line in msp.query("LINE[layer=='MARK']"):
        a, b = line.dxf.start, line.dxf.end
        a, b = (a.x * scale, a.y * scale), (b.x * scale, b.y * scale)
        if not near(math.dist(a, b), 10, 1e-3):
            continue
        mid = ((a[0] + b[0]) / 2, (a[1] + b[1]) / 2)
        if abs(a[1] - b[1]) < 1e-6 * scale:
            arms["h"].append(mid)
        elif abs(a[0] - b[0]) < 1e-6 * scale:
            arms["v"].append(mid)
    # A cross: a level arm and an upright one with the same middle, to a micrometre.
    centres = [m for m in arms["h"] if any(math.dist(m, v) < 1e-3 for v in arms["v"])]
    labels = [(t.dxf.text, (t.dxf.insert.x * scale, t.dxf.insert.y * scale))
              for t in msp.query("TEXT") if re.fullmatch(r"[AB]\d+", t.dxf.text)]
    names = sorted(n for n, _ in labels)
    check(names == sorted([f"A{k}" for k in range(1, 13)] + [f"B{j}" for j in range(1, 7)] * 2),
          f"{name}: labels {names}")
    check(len(centres) == 24, f"{name}: {len(centres)} crosses")
    panel = draw[0] if one_piece else draw[1]
    centre_x = (min(x for x, _ in panel) + max(x for x, _ in panel)) / 2
    nose_y = max(y for _, y in panel)
    for label, at in labels:
        p = min(centres, key=lambda c: math.dist(c, at))
        check(math.dist(p, at) < 30, f"{name}: {label} has no cross beside it")
        k = int(label[1:]) - 1
        if label[0] == "A":
            check(near(p[0], centre_x), f"{name}: {label} off the centre line at {p}")
            check(near(nose_y - p[1], s["A_marks"][k]),
                  f"{name}: {label} {nose_y - p[1]} from the nose, expected {s['A_marks'][k]}")
            continue
        # B points lie on an F edge: a slanting edge that ends at its outline's nose.
        found = False
        for outline in draw:
            top = max(y for _, y in outline)
            for a, b in edges(outline):
                if abs(a[0] - b[0]) < 1e-6 or abs(a[1] - b[1]) < 1e-6:
                    continue
                nose = a if near(a[1], top, 1e-6) else b if near(b[1], top, 1e-6) else None
                if nose is not None and dist_to_segment(p, a, b) <= TOLERANCE:
                    found = True
                    check(near(math.dist(nose, p), s["B_marks"][k]),
                          f"{name}: {label} {math.dist(nose, p)} along F, "
                          f"expected {s['B_marks'][k]}")
        check(found, f"{name}: {label} at {p} is on no F edge")
    return cut, doc


def check_svg(name, path, cut, doc, unit="mm"):
    root = ET.parse(path).getroot()
    ns = "{http://www.w3.org/2000/svg}"
    scale = UNITS[unit][2]
    width, height = root.get("width"), root.get("height")
    check(width.endswith(unit) and height.endswith(unit), f"{name}: size {width} {height}")
    # In mm from here on.
    w, h = float(width[:-2]) * scale, float(height[:-2]) * scale
    check(root.get("viewBox") == f"0 0 {width[:-2]} {height[:-2]}", f"{name}: viewBox")
    # The layout: every cut line with 10 mm around.
    xs = [x for outline in cut for x, _ in outline]
    ys = [y for outline in cut for _, y in outline]
    check(near(min(xs), 10, 1e-3) and near(min(ys), 10, 1e-3), f"{name}: margin")
    check(near(w, max(xs) + 10, 1e-3) and near(h, max(ys) + 10, 1e-3),
          f"{name}: {w} x {h} is not the layout {max(xs) + 10} x {max(ys) + 10}")
    check(near(doc.header["$EXTMAX"][0] * scale, w, 1e-3) and
          near(doc.header["$EXTMAX"][1] * scale, h, 1e-3),
          f"{name}: the DXF's extent is not the SVG's size")
    pieces = [g for g in root.findall(f"{ns}g")]
    check(len(pieces) == len(cut), f"{name}: {len(pieces)} piece groups")
    for g in pieces:
        layers = {sub.get("id")[len(g.get("id")) + 1:]: sub for sub in g.findall(f"{ns}g")}
        check(sorted(layers) == ["cut", "draw", "mark", "text"], f"{name}: layers {sorted(layers)}")
        check(layers["cut"].get("stroke-dasharray") is None, f"{name}: dashed cut line")
        check(layers["draw"].get("stroke-dasharray") is not None, f"{name}: solid draw line")
        check(len(layers["cut"].findall(f"{ns}polygon")) == 1, f"{name}: cut polygon")
    with tempfile.TemporaryDirectory() as tmp:
        # As a page: rsvg-convert sizes it from the picture's millimetres, in points.
        pdf = os.path.join(tmp, "pattern.pdf")
        subprocess.run(["rsvg-convert", "-f", "pdf", "-o", pdf, path], check=True)
        info = subprocess.run(["pdfinfo", pdf], capture_output=True, text=True,
                              check=True).stdout
        match = re.search(r"Page size:\s+([\d.]+) x ([\d.]+) pts", info)
        pt_w, pt_h = float(match.group(1)), float(match.group(2))
        check(near(pt_w * 25.4 / 72, w) and near(pt_h * 25.4 / 72, h),
              f"{name}: rendered page {pt_w * 25.4 / 72} x {pt_h * 25.4 / 72} mm, expected {w} x {h}")
        # As pixels at 25.4 dots per inch: one pixel to the millimetre.
        png = os.path.join(tmp, "pattern.png")
        subprocess.run(["rsvg-convert", "-d", "25.4", "-p", "25.4", "-o", png, path], check=True)
        with open(png, "rb") as f:
            px_w, px_h = struct.unpack(">II", f.read(24)[16:24])
    check(abs(px_w - w) <= 1 and abs(px_h - h) <= 1,
          f"{name}: rendered {px_w} x {px_h} px, expected {w} x {h}")


CASES = [
    # name, size, one piece, seam, hem, the workshop's unit (none: the default, cm)
    ("A100_three_default", "100", False, 10, 15, None),
    ("A150_three_none", "150", False, 0, 0, None),
    ("A150_one_allowances", "150", True, 12.5, 20, None),
    ("A300_three_allowances", "300", False, 8, 25, None),
    ("A300_one_none", "300", True, 0, 0, None),
    ("A150_one_none", "150", True, 0, 0, None),
    ("A100_one_default", "100", True, 10, 15, None),
    ("A100_three_default_mm", "100", False, 10, 15, "mm"),
    ("A150_three_none_in", "150", False, 0, 0, "in"),
    ("A150_one_allowances_in", "150", True, 12.5, 20, "in"),
    ("A300_three_allowances_in", "300", False, 8, 25, "in"),
]

with tempfile.TemporaryDirectory() as tmp:
    for name, size, one_piece, seam, hem, workshop in CASES:
        dxf = os.path.join(tmp, name + ".dxf")
        svg = os.path.join(tmp, name + ".svg")
        args = ["--size", size, "--pattern-dxf", dxf, "--pattern-svg", svg,
                "--seam-allowance", str(seam), "--hem-allowance", str(hem)]
        args += ["--units", workshop] if workshop else []
        run(args + (["--one-piece"] if one_piece else []))
        unit = "in" if workshop == "in" else "mm"
        cut, doc = check_dxf(name, dxf, size, one_piece, seam, hem, unit)
        check_svg(name, svg, cut, doc, unit)
    # Three pieces of the start-up size, no allowance: 10 + 1060.698 + 20 + 750 + 20 +
    # 1060.698 + 10 wide, 10 + 1500 + 10 high.
    root = ET.parse(os.path.join(tmp, "A150_three_none.svg")).getroot()
    check(root.get("width") == "2931.396mm" and root.get("height") == "1520.000mm",
          f"start-up size without allowances: {root.get('width')} {root.get('height')}")
    # The same in inches, to five decimals: 1520 mm over 25.4, and the width of 2931.3965 mm
    # (2931.396 to the micrometre above) over 25.4.
    root = ET.parse(os.path.join(tmp, "A150_three_none_in.svg")).getroot()
    check(root.get("width") == "115.40931in" and root.get("height") == "59.84252in",
          f"start-up size in inches: {root.get('width')} {root.get('height')}")
    check(root.get("viewBox") == "0 0 115.40931 59.84252", f"viewBox in inches {root.get('viewBox')}")
    # The centre panel's draw line in the drawing's own inches: B, A, B, A of 750 and 1500 mm.
    doc = ezdxf.readfile(os.path.join(tmp, "A150_three_none_in.dxf"))
    panel = list(doc.modelspace().query("LWPOLYLINE[layer=='DRAW']"))[1]
    sides = sorted(math.dist(a, b) for a, b in edges([(x, y) for x, y in panel.get_points("xy")]))
    check(all(near(x, y, 1e-4) for x, y in zip(sides, [29.52756, 29.52756, 59.05512, 59.05512])),
          f"centre panel in inches: {sides}")
    # A workshop in mm draws in mm, as one in cm does: the same bytes.
    with open(os.path.join(tmp, "A100_three_default_mm.dxf"), "rb") as f, \
            open(os.path.join(tmp, "A100_three_default.dxf"), "rb") as g:
        check(f.read() == g.read(), "a pattern in mm differs from the one in cm")

# The start-up design to standard output, as the reviewed files hold it.
for option, file in (("--pattern-dxf", "startup.dxf"), ("--pattern-svg", "startup.svg")):
    with open(os.path.join(GOLDEN, file), "rb") as f:
        check(run([option, "-"]) == f.read(), f"{option} - differs from {file}")

for failure in failures:
    print("FAIL:", failure)
print(f"{len(CASES)} layouts read back, {len(failures)} failures")
sys.exit(1 if failures else 0)

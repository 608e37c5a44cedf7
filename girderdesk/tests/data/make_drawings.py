#!/usr/bin/python3
"""Writes the sample drawings of this folder with Debian's python3-ezdxf.

Run by hand from this folder (apt-get install python3-ezdxf): without
arguments it writes every drawing, else only the named ones. ezdxf stamps each
file with the time and fresh GUIDs, so write only the drawings you add or
change. The tests only read the committed output and need no ezdxf.
"""
import math
import sys

import ezdxf


def new_drawing(version, encoding=None):
    doc = ezdxf.new(version)
    if encoding:
        # Sets $DWGCODEPAGE on save; the header variable alone is overwritten.
        doc.encoding = encoding
    return doc


def axes(doc):
    """Every layout a CAD library writes for a lightweight polyline."""
    for name in ("主梁", "端横梁", "中横梁", "主梁1", "主梁A", "Girder", "주梁"):
        doc.layers.add(name)
    msp = doc.modelspace()
    # Girders in file order; the first has its own colour (group 62 after
    # the layer), the second a constant width (43) and an elevation (38),
    # the third start and end widths (40, 41) and a zero bulge.
    msp.add_lwpolyline([(0, 10), (30, 10), (59.9995, 10)], dxfattribs={"layer": "主梁", "color": 1})
    msp.add_lwpolyline([(0, 5), (30, 5), (60, 9)],
                       dxfattribs={"layer": "主梁", "const_width": 0.1, "elevation": 0.5})
    msp.add_lwpolyline([(0, 0, 0.2, 0.3, 0), (30, 0, 0, 0, 0), (60, 0, 0, 0, 0)], format="xyseb",
                       dxfattribs={"layer": "主梁"})
    # A line and a heavy polyline on the girder layer, which refuse it, and a
    # circle, which is no axis.
    msp.add_line((0, 0), (60, 10), dxfattribs={"layer": "主梁"})
    msp.add_polyline2d([(0, 2), (60, 2)], dxfattribs={"layer": "主梁"})
    msp.add_circle((30, 5), 1, dxfattribs={"layer": "主梁"})
    msp.add_lwpolyline([(0, 0), (0, 5), (0, 10)], dxfattribs={"layer": "端横梁"})
    msp.add_lwpolyline([(60, 0), (60, 10)], dxfattribs={"layer": "端横梁"})
    # Closed: no closing segment is read.
    msp.add_lwpolyline([(30, 0), (30, 10)], close=True, dxfattribs={"layer": "中横梁"})
    # Layers that only resemble the girder layer.
    msp.add_lwpolyline([(1, 1), (2, 2)], dxfattribs={"layer": "主梁1"})
    msp.add_lwpolyline([(3, 3), (4, 4)], dxfattribs={"layer": "主梁A"})
    msp.add_lwpolyline([(5, 5), (6, 6)], dxfattribs={"layer": "Girder"})
    # A character without a code page 936 form: R2000 writes "\U+c8fc".
    msp.add_lwpolyline([(7, 7), (8, 8)], dxfattribs={"layer": "주梁"})
    return doc


def bridge(doc, girders, spans, span_length=30.0, spacing=2.4, virtual_layer="虚拟横梁A"):
    """A prefabricated girder bridge: girder axes left to right in file order
    (left is +y when looking along +x), end diaphragms at the ends and the
    piers, middle diaphragms at mid-span, virtual diaphragms at the quarters."""
    colours = {"主梁": 1, "端横梁": 2, "中横梁": 3, virtual_layer: 4}
    for name, colour in colours.items():
        doc.layers.add(name, color=colour)
    msp = doc.modelspace()
    ys = [spacing * (girders - 1 - i) for i in range(girders)]
    across = lambda x: [(x, y) for y in ys]
    for y in ys:
        msp.add_lwpolyline([(span_length * k, y) for k in range(spans + 1)], dxfattribs={"layer": "主梁"})
    for k in range(spans + 1):
        msp.add_lwpolyline(across(span_length * k), dxfattribs={"layer": "端横梁"})
    for k in range(spans):
        msp.add_lwpolyline(across(span_length * (k + 0.5)), dxfattribs={"layer": "中横梁"})
    for k in range(spans):
        for q in (0.25, 0.75):
            msp.add_lwpolyline(across(span_length * (k + q)), dxfattribs={"layer": virtual_layer})
    return doc


def block_girder(doc):
    """A girder axis in a block definition that nothing inserts, and a block
    of other things that is inserted: neither adds a girder."""
    block = doc.blocks.new(name="GIRDER")
    block.add_lwpolyline([(0, 7.2), (30, 7.2), (60, 7.2)], dxfattribs={"layer": "主梁"})
    note = doc.blocks.new(name="NOTE")
    note.add_circle((0, 0), 0.5)
    note.add_lwpolyline([(0, 0), (1, 1)], dxfattribs={"layer": "Notes"})
    doc.modelspace().add_blockref("NOTE", (30, -3), dxfattribs={"layer": "端横梁"})
    return doc


def inserted_girder(doc):
    """A third girder placed by an insert on the girder layer; its polyline
    is on layer 0 and takes the insert's layer."""
    block = doc.blocks.new(name="GIRDER")
    block.add_lwpolyline([(0, 0), (30, 0), (60, 0)], dxfattribs={"layer": "0"})
    doc.modelspace().add_blockref("GIRDER", (0, -2.4), dxfattribs={"layer": "主梁"})
    return doc


def inserted_diaphragm(doc):
    """A middle diaphragm drawn on its layer inside a block that a nested
    block inserts on layer 0."""
    inner = doc.blocks.new(name="DIAPHRAGM")
    inner.add_lwpolyline([(0, 0), (0, 2.4)], dxfattribs={"layer": "中横梁"})
    outer = doc.blocks.new(name="DIAPHRAGMS")
    outer.add_blockref("DIAPHRAGM", (0, 0))
    doc.modelspace().add_blockref("DIAPHRAGMS", (20, 0))
    return doc


def bulged_girder(doc):
    """The middle girder's second span bends as an arc (bulge 0.1)."""
    msp = doc.modelspace()
    for e in msp.query('LWPOLYLINE[layer=="主梁"]')[1:2]:
        points = e.get_points(format="xyb")
        points[1] = (points[1][0], points[1][1], 0.1)
        e.set_points(points, format="xyb")
    return doc


def mirrored_diaphragm(doc):
    """An end diaphragm drawn in a mirrored plane: extrusion (0, 0, -1), the
    object x axis running along -x, so x = -60 stands at x = 60."""
    doc.modelspace().add_lwpolyline([(-60, 0), (-60, 4.8)], dxfattribs={"layer": "端横梁", "extrusion": (0, 0, -1)})
    return doc


def axis_layer_polylines(doc, layer):
    return doc.modelspace().query('LWPOLYLINE[layer=="%s"]' % layer)


def place(doc, entity, before):
    """Moves entity to stand in the file right before the entity before (or
    at the end of model space when before is None)."""
    if before is entity:
        return
    order = doc.modelspace().entity_space.entities
    order.remove(entity)
    order.insert(order.index(before) if before is not None else len(order), entity)


def after(doc, entity):
    """The entity that follows entity in the file, or None."""
    order = doc.modelspace().entity_space.entities
    k = order.index(entity) + 1
    return order[k] if k < len(order) else None


def annotated_axes(doc):
    """Annotations on the axis layers are no axes: the sample's model."""
    msp = doc.modelspace()
    for layer, x in (("主梁", 10), ("端横梁", 0)):
        attribs = {"layer": layer}
        msp.add_text("A1", dxfattribs=dict(attribs, height=0.5)).set_pos((x, 5))
        msp.add_mtext("支座中心线", dxfattribs=attribs).set_location((x, 6))
        msp.add_point((x, 7), dxfattribs=attribs)
        msp.add_circle((x, 7), 0.3, dxfattribs=attribs)
        hatch = msp.add_hatch(color=2, dxfattribs=attribs)
        hatch.paths.add_polyline_path([(x, 8), (x + 1, 8), (x + 1, 9)], is_closed=True)
        msp.add_linear_dim(base=(0, -2), p1=(0, 0), p2=(30, 0), dxfattribs=attribs).render()
    return doc


def paper_space(doc):
    """Two sides of a sheet frame and a stray polyline on the girder layer in
    the layout: paper space holds no axis, so the sample's model."""
    layout = doc.layout("Layout1")
    layout.add_lwpolyline([(0, 0), (420, 0), (420, 297)], dxfattribs={"layer": "主梁"})
    layout.add_lwpolyline([(10, -2.4), (40, -2.4), (70, -2.4)], dxfattribs={"layer": "主梁"})
    return doc


def labelled_axes(doc):
    """Every axis followed by a TEXT label on the notes layer."""
    msp = doc.modelspace()
    doc.layers.add("标注")
    for k, e in enumerate(list(msp.query("LWPOLYLINE"))):
        label = msp.add_text("轴%d" % (k + 1), dxfattribs={"layer": "标注", "height": 0.3})
        label.set_pos(e.get_points()[0][:2])
        place(doc, label, after(doc, e))
    return doc


def cut_inside_label(path, doc):
    """The labelled sample cut inside the label after the second girder, at a
    group boundary: what came before the cut is two girders."""
    doc.saveas(path)
    lines = open(path, encoding="utf-8", newline="").read().split("\n")
    polylines = [i for i, line in enumerate(lines) if line.strip() == "AcDbPolyline"]
    text = next(i for i in range(polylines[1], len(lines)) if lines[i].strip() == "TEXT")
    layer = next(i for i in range(text, len(lines)) if lines[i].strip() == "8")
    open(path, "w", encoding="utf-8", newline="").write("\n".join(lines[:layer + 2]) + "\n")


def as_polyline(doc, layer, index, kind):
    """Axis number index of layer redrawn as a heavy 2D or 3D POLYLINE in
    its place."""
    msp = doc.modelspace()
    e = axis_layer_polylines(doc, layer)[index]
    points = [p[:2] for p in e.get_points()]
    if kind == "3d":
        new = msp.add_polyline3d([(x, y, 0) for x, y in points], dxfattribs={"layer": layer})
    else:
        new = msp.add_polyline2d(points, dxfattribs={"layer": layer})
    place(doc, new, e)
    msp.delete_entity(e)
    return doc


def r12_bridge(doc, girders, spans, span_length=30.0, spacing=2.4):
    """Release 12 knows no lightweight polyline: every axis is a POLYLINE."""
    for name in ("主梁", "端横梁", "中横梁"):
        doc.layers.add(name)
    msp = doc.modelspace()
    ys = [spacing * (girders - 1 - i) for i in range(girders)]
    for y in ys:
        msp.add_polyline2d([(span_length * k, y) for k in range(spans + 1)], dxfattribs={"layer": "主梁"})
    for k in range(spans + 1):
        msp.add_polyline2d([(span_length * k, y) for y in ys], dxfattribs={"layer": "端横梁"})
    return doc


# Axes drawn as entities that are no lightweight polylines, each in a drawing
# of its own: a LINE for a middle diaphragm, an ARC on the girder layer, a
# SPLINE on the end diaphragms and an ELLIPSE on a virtual layer.
def with_line(doc):
    doc.modelspace().add_line((45, 4.8), (45, 0), dxfattribs={"layer": "中横梁"})
    return doc


def with_arc(doc):
    doc.modelspace().add_arc((30, -20), 30, 60, 120, dxfattribs={"layer": "主梁"})
    return doc


def with_spline(doc):
    doc.modelspace().add_spline([(60, 4.8), (60.2, 2.4), (60, 0)], dxfattribs={"layer": "端横梁"})
    return doc


def with_ellipse(doc):
    doc.modelspace().add_ellipse((15, 2.4), major_axis=(0, 2.4), ratio=0.1, dxfattribs={"layer": "虚拟横梁A"})
    return doc


def girder_twice(doc):
    """The middle girder copied onto itself, the copy right after it."""
    msp = doc.modelspace()
    e = axis_layer_polylines(doc, "主梁")[1]
    place(doc, msp.add_lwpolyline(e.get_points(format="xy"), dxfattribs={"layer": "主梁"}), after(doc, e))
    return doc


def left_girder_copy_last(doc):
    """A copy of the left girder left at the end of the girder layer."""
    girders = axis_layer_polylines(doc, "主梁")
    copy = doc.modelspace().add_lwpolyline(girders[0].get_points(format="xy"), dxfattribs={"layer": "主梁"})
    place(doc, copy, after(doc, girders[-1]))
    return doc


def girder_per_span(doc):
    """Every girder drawn as one polyline per span."""
    msp = doc.modelspace()
    for e in list(axis_layer_polylines(doc, "主梁")):
        points = e.get_points(format="xy")
        for k in range(len(points) - 1):
            place(doc, msp.add_lwpolyline(points[k:k + 2], dxfattribs={"layer": "主梁"}), e)
        msp.delete_entity(e)
    return doc


def reversed_girders(doc, which):
    """The girders of the indices which drawn from their far end."""
    for k, e in enumerate(axis_layer_polylines(doc, "主梁")):
        if k in which:
            e.set_points(list(reversed(e.get_points(format="xy"))), format="xy")
    return doc


def moved_axis(doc, layer, index, points):
    axis_layer_polylines(doc, layer)[index].set_points(points, format="xy")
    return doc


def bearing_symbol(doc):
    """A bearing's triangle exploded onto the end-diaphragm layer, at the
    left girder's start."""
    doc.modelspace().add_lwpolyline([(0.6, 4.8), (0.45, 4.55), (0.75, 4.55)], close=True,
                                    dxfattribs={"layer": "端横梁"})
    return doc


def nested_blocks(doc, levels=24):
    """Blocks each inserting the next one twice, levels deep, the last one a
    circle; the first inserted on the end-diaphragm layer."""
    names = ["LEVEL%d" % k for k in range(levels)]
    blocks = [doc.blocks.new(name=name) for name in names]
    for k in range(levels - 1):
        blocks[k].add_blockref(names[k + 1], (0, 0))
        blocks[k].add_blockref(names[k + 1], (0.01, 0))
    blocks[-1].add_circle((0, 0), 0.1)
    doc.modelspace().add_blockref(names[0], (0, -3), dxfattribs={"layer": "端横梁"})
    return doc


def in_block(doc, layer, index, name, block_layer, insert_layer, kind):
    """Axis number index of layer taken out of model space and drawn in the
    block name on block_layer, as one LINE per segment (kind "line") or as a
    heavy 2D POLYLINE ("2d"); the block is inserted at the origin on
    insert_layer in the axis's place."""
    msp = doc.modelspace()
    e = axis_layer_polylines(doc, layer)[index]
    points = [p[:2] for p in e.get_points()]
    block = doc.blocks.new(name=name)
    if kind == "line":
        for a, b in zip(points, points[1:]):
            block.add_line(a, b, dxfattribs={"layer": block_layer})
    else:
        block.add_polyline2d(points, dxfattribs={"layer": block_layer})
    place(doc, msp.add_blockref(name, (0, 0), dxfattribs={"layer": insert_layer}), e)
    msp.delete_entity(e)
    return doc


def as_mline(doc, layer, index):
    """Axis number index of layer redrawn as a multiline in its place."""
    msp = doc.modelspace()
    e = axis_layer_polylines(doc, layer)[index]
    place(doc, msp.add_mline([p[:2] for p in e.get_points()], dxfattribs={"layer": layer}), e)
    msp.delete_entity(e)
    return doc


def as_xline(doc, layer, index):
    """Axis number index of layer redrawn as an infinite construction line
    through its first and last vertex."""
    msp = doc.modelspace()
    e = axis_layer_polylines(doc, layer)[index]
    points = [p[:2] for p in e.get_points()]
    (x0, y0), (x1, y1) = points[0], points[-1]
    place(doc, msp.add_xline((x0, y0), (x1 - x0, y1 - y0), dxfattribs={"layer": layer}), e)
    msp.delete_entity(e)
    return doc


def as_lines(doc, layer):
    """Every axis of layer redrawn as one LINE per segment in its place."""
    msp = doc.modelspace()
    for e in list(axis_layer_polylines(doc, layer)):
        points = [p[:2] for p in e.get_points()]
        for a, b in zip(points, points[1:]):
            place(doc, msp.add_line(a, b, dxfattribs={"layer": layer}), e)
        msp.delete_entity(e)
    return doc


def with_units(doc, insunits):
    doc.header["$INSUNITS"] = insunits
    return doc


def application_data(doc):
    """Every axis carries an application-defined group and extended data whose
    numbers and names (a vertex, a layer, paper space, flags, a bulge, a
    mirrored plane) are no part of its geometry."""
    doc.appids.new("SPANWORK")
    for e in doc.modelspace().query("LWPOLYLINE"):
        e.set_app_data("SPANWORK", [(10, (999, 888)), (8, "标注"), (67, 1), (70, 1), (42, 0.5), (210, (0, 0, -1))])
        e.set_xdata("SPANWORK", [(1000, "主梁"), (1003, "标注"), (1010, (999, 888, 0)), (1040, 0.5), (1070, 1),
                                 (1071, 7)])
    return doc


def without_codepage(path, doc):
    """Saved, then the header's $DWGCODEPAGE taken out: a writer that declares
    no code page."""
    doc.saveas(path)
    lines = open(path, encoding="utf-8", newline="").read().split("\n")
    k = next(i for i, line in enumerate(lines) if line.strip() == "$DWGCODEPAGE")
    open(path, "w", encoding="utf-8", newline="").write("\n".join(lines[:k - 1] + lines[k + 3:]))


def slope_note(doc):
    """A note with characters of code page 1252 (written as its bytes) on an
    annotation layer."""
    doc.layers.add("标注")
    doc.modelspace().add_text("i=2° Ø1.5", dxfattribs={"layer": "标注", "height": 0.3}).set_pos((30, -2))
    return doc


def stray_latin_layer(doc):
    """A polyline on a layer whose name code page 1252 writes as the bytes
    41 63 68 73 65 B0 31 ("Achse°1"), valid neither as UTF-8 nor as code page
    936."""
    doc.layers.add("Achse°1")
    doc.modelspace().add_lwpolyline([(0, -5), (60, -5)], dxfattribs={"layer": "Achse°1"})
    return doc


def cut_in_tables(path, doc):
    """Cut right after the girder layer's name in the layer table, as a writer
    that fails on a Chinese layer name leaves it: no ENTITIES, no EOF."""
    doc.saveas(path)
    lines = open(path, encoding="utf-8", newline="").read().split("\n")
    k = next(i for i, line in enumerate(lines) if line.strip() == "主梁")
    open(path, "w", encoding="utf-8", newline="").write("\n".join(lines[:k + 1]) + "\n")


def wire_layers(doc):
    """Every axis on a layer of its own, named as FreeCAD names its objects:
    "Wire", "Wire001", "Wire002" …; the axis layers stay in the table, empty."""
    for k, e in enumerate(doc.modelspace().query("LWPOLYLINE")):
        name = "Wire" if k == 0 else "Wire%03d" % k
        doc.layers.add(name)
        e.dxf.layer = name
    return doc


def repeated_pier_vertex(doc):
    """Every girder's pier vertex drawn twice, as a second click on the same
    point leaves it."""
    for e in axis_layer_polylines(doc, "主梁"):
        points = e.get_points(format="xy")
        e.set_points(points[:2] + points[1:], format="xy")
    return doc



def skewed_bridge(doc, girders, spans, skew, span_length=30.0, spacing=2.4, square_ends=False):
    """The bridge of bridge() on supports at skew degrees: girders along +x,
    spacing apart square to them, each girder's vertices shifted along x by
    its distance from the left girder times tan(skew), every diaphragm
    through the girders along the supports' line. With square_ends the end
    diaphragms are drawn square to the girders instead, where they still
    cross every girder: from the right girder's first vertex, then from the
    left girder's vertices, missing the other girders' supports."""
    for name in ("主梁", "端横梁", "中横梁", "虚拟横梁A"):
        doc.layers.add(name)
    msp = doc.modelspace()
    ys = [spacing * (girders - 1 - i) for i in range(girders)]
    shift = [(ys[0] - y) * math.tan(math.radians(skew)) for y in ys]
    across = lambda x: [(x + s, y) for s, y in zip(shift, ys)]
    square = lambda x: [(x, y) for y in ys]
    for s, y in zip(shift, ys):
        msp.add_lwpolyline([(span_length * k + s, y) for k in range(spans + 1)], dxfattribs={"layer": "主梁"})
    for k in range(spans + 1):
        ends = square(span_length * k + (shift[-1] if k == 0 else 0.0)) if square_ends else across(span_length * k)
        msp.add_lwpolyline(ends, dxfattribs={"layer": "端横梁"})
    for k in range(spans):
        msp.add_lwpolyline(across(span_length * (k + 0.5)), dxfattribs={"layer": "中横梁"})
        for q in (0.25, 0.75):
            msp.add_lwpolyline(across(span_length * (k + q)), dxfattribs={"layer": "虚拟横梁A"})
    return doc


def fanned_bridge(doc, girders, stations, line):
    """Girders through the points line(i, s) at the stations s, left girder
    (i = 0) first; end diaphragms at the stations of the vertices, middle
    diaphragms half-way, virtual diaphragms at the quarters, each through
    the girders at its station."""
    for name in ("主梁", "端横梁", "中横梁", "虚拟横梁A"):
        doc.layers.add(name)
    msp = doc.modelspace()
    across = lambda s: [line(i, s) for i in range(girders)]
    for i in range(girders):
        msp.add_lwpolyline([line(i, s) for s in stations], dxfattribs={"layer": "主梁"})
    for s in stations:
        msp.add_lwpolyline(across(s), dxfattribs={"layer": "端横梁"})
    for a, b in zip(stations, stations[1:]):
        msp.add_lwpolyline(across((a + b) / 2), dxfattribs={"layer": "中横梁"})
        for q in (0.25, 0.75):
            msp.add_lwpolyline(across(a + q * (b - a)), dxfattribs={"layer": "虚拟横梁A"})
    return doc


def flared_bridge(doc):
    """Three girders 2.4 m apart at x = 0 fanning out to 3.0 m at x = 60, two
    spans; every diaphragm runs along x = const through the straight
    girders."""
    def line(i, x):
        return (x, (1 - i) * (2.4 + 0.6 * x / 60))
    return fanned_bridge(doc, 3, [0.0, 30.0, 60.0], line)


def curved_bridge(doc, radius=200.0, spans=3, span_length=30.0, spacing=2.4):
    """Three girders on a horizontal curve of radius (at the middle girder)
    drawn as chords between the supports, curving to the right (clockwise,
    the centre at (0, -radius)): the outer girder is the left one. Every
    diaphragm is radial, so those between the supports cross the chords."""
    step = span_length / radius
    return chorded_curve(doc, radius, [radius + spacing * (1 - i) for i in range(3)],
                         [k * step for k in range(spans + 1)])


def chorded_curve(doc, radius, radii, stations):
    """Girders of the radii about (0, -radius), left girder first, drawn as
    chords between the supports at the angles of the stations, curving to the
    right; every diaphragm radial."""
    def line(i, angle):
        r = radii[i]
        vertex = lambda a: (r * math.sin(a), r * math.cos(a) - radius)
        if any(abs(angle - a) < 1e-12 for a in stations):
            return vertex(angle)
        # Where the radius at angle meets the chord of its span.
        k = max(j for j in range(len(stations) - 1) if stations[j] < angle)
        (ax, ay), (bx, by) = vertex(stations[k]), vertex(stations[k + 1])
        dx, dy = math.sin(angle), math.cos(angle)
        t = (ax * dy - (ay + radius) * dx) / ((by - ay) * dx - (bx - ax) * dy)
        return (ax + t * (bx - ax), ay + t * (by - ay))
    return fanned_bridge(doc, len(radii), stations, line)


def aligned_curve(doc, spans, offsets):
    """Girders at the offsets (left positive, left girder first) from a
    centreline that starts at the origin along +x and runs through the spans
    (length, curvature: positive to the left, 0 straight), drawn as chords
    between the supports; every diaphragm radial, those between the supports
    crossing the chords."""
    marks, ends = [0.0], [((0.0, 0.0), 0.0)]
    for length, k in spans:
        marks.append(marks[-1] + length)
        ends.append(along(ends[-1], length, k))
    def span_of(s):
        return max(j for j in range(len(spans)) if marks[j] <= s + 1e-9) if s < marks[-1] - 1e-9 else len(spans) - 1
    def offset(s, o):
        j = span_of(s)
        (x, y), th = along(ends[j], s - marks[j], spans[j][1])
        return (x - o * math.sin(th), y + o * math.cos(th))
    def line(i, s):
        if any(abs(s - m) < 1e-9 for m in marks):
            return offset(s, offsets[i])
        # Where the radius at s meets the chord of its span.
        j = span_of(s)
        (ax, ay), (bx, by) = offset(marks[j], offsets[i]), offset(marks[j + 1], offsets[i])
        (px, py), th = along(ends[j], s - marks[j], spans[j][1])
        nx, ny = -math.sin(th), math.cos(th)
        t = (ny * (ax - px) - nx * (ay - py)) / (nx * (by - ay) - ny * (bx - ax))
        return (ax + t * (bx - ax), ay + t * (by - ay))
    return fanned_bridge(doc, len(offsets), marks, line)


def along(start, length, k):
    """The point and heading length on from start along an arc of curvature k."""
    (x, y), th = start
    if k == 0:
        return (x + length * math.cos(th), y + length * math.sin(th)), th
    return (x + (math.sin(th + k * length) - math.sin(th)) / k, y + (math.cos(th) - math.cos(th + k * length)) / k), th + k * length


def flare_at_pier(doc, spacing=2.26, flared=2.6, skew=45.0):
    """Three girders, two 30 m spans on supports skewed by skew degrees, each
    girder's supports further back (-x) the further right it stands; the left
    girder straight along +x, the others spacing apart and parallel to it in
    the first span, flaring to flared apart at the far end (each a straight
    polyline that turns only at the pier). Stations run from 0 to 60 along
    the left girder."""
    t = math.tan(math.radians(skew))
    def vertex(i, k):
        across = i * (spacing if k < 2 else flared)
        return (30.0 * k - across * t, -across)
    def line(i, s):
        k = min(int(s // 30), 1)
        f = s / 30 - k
        (ax, ay), (bx, by) = vertex(i, k), vertex(i, k + 1)
        return (ax + f * (bx - ax), ay + f * (by - ay))
    return fanned_bridge(doc, 3, [0.0, 30.0, 60.0], line)


def reordered_girders(doc, order):
    """The girder polylines in the file in the order of their indices."""
    girders = list(axis_layer_polylines(doc, "主梁"))
    anchor = after(doc, girders[-1])
    for k in order:
        place(doc, girders[k], anchor)
    return doc


def copied_axis(doc, layer, index):
    """Axis number index of layer drawn a second time, the copy right after it."""
    e = axis_layer_polylines(doc, layer)[index]
    copy = doc.modelspace().add_lwpolyline(e.get_points(format="xy"), dxfattribs={"layer": layer})
    place(doc, copy, after(doc, e))
    return doc


def girders_in_pieces(doc, which, gap):
    """The girders of the indices which drawn as one polyline per span, each
    piece starting gap metres on from where the one before ends."""
    msp = doc.modelspace()
    for k, e in enumerate(list(axis_layer_polylines(doc, "主梁"))):
        if k not in which:
            continue
        points = e.get_points(format="xy")
        for m in range(len(points) - 1):
            (x1, y1), (x2, y2) = points[m], points[m + 1]
            start = gap if m > 0 else 0.0
            length = math.hypot(x2 - x1, y2 - y1)
            first = (x1 + (x2 - x1) * start / length, y1 + (y2 - y1) * start / length)
            place(doc, msp.add_lwpolyline([first, (x2, y2)], dxfattribs={"layer": "主梁"}), e)
        msp.delete_entity(e)
    return doc


def carried_on(doc):
    """The right girder carried on from its end along the last end diaphragm
    to the left girder, as one polyline on the girder layer, the diaphragm
    gone from its own layer: so a program that joins a path to the next one
    where it starts, even on another layer, exports them (Inkscape's DXF
    R14 output)."""
    right = list(axis_layer_polylines(doc, "主梁"))[-1]
    last = list(axis_layer_polylines(doc, "端横梁"))[-1]
    points = right.get_points(format="xy")
    right.set_points(points + list(reversed(last.get_points(format="xy")))[1:], format="xy")
    doc.modelspace().delete_entity(last)
    return doc


def without_axis(doc, layer, index):
    """Axis number index of layer deleted, as an export that drops it."""
    doc.modelspace().delete_entity(axis_layer_polylines(doc, layer)[index])
    return doc


def r12_without_entities(doc):
    """The sample's layers in release 12 with no entity at all, as a writer
    that drops every lightweight polyline saving release 12 leaves it."""
    for name in ("主梁", "端横梁", "中横梁", "虚拟横梁A"):
        doc.layers.add(name)
    return doc


def bare_entities(path):
    """The 36 bytes of an empty ENTITIES section and the end of file, as a
    fast release 12 writer leaves a drawing it wrote nothing into."""
    open(path, "w", encoding="ascii", newline="").write("0\nSECTION\n2\nENTITIES\n0\nENDSEC\n0\nEOF\n")


def three_girders(**kw):
    return bridge(new_drawing("R2013"), girders=3, spans=2, **kw)


def saver(make):
    return lambda path: make().saveas(path)


DRAWINGS = {
    "axes_r2000_gbk.dxf": saver(lambda: axes(new_drawing("R2000", "gbk"))),
    "axes_r2013_utf8.dxf": saver(lambda: axes(new_drawing("R2013"))),
    "bridge_3girder_2span.dxf": saver(three_girders),
    "bridge_2girder_2span.dxf": saver(lambda: bridge(new_drawing("R2013"), girders=2, spans=2)),
    "bridge_block_girder.dxf": saver(lambda: block_girder(three_girders())),
    "bridge_inserted_girder.dxf": saver(lambda: inserted_girder(bridge(new_drawing("R2013"), girders=2, spans=2))),
    "bridge_inserted_diaphragm.dxf":
        saver(lambda: inserted_diaphragm(bridge(new_drawing("R2013"), girders=2, spans=2))),
    "bridge_bulged_girder.dxf": saver(lambda: bulged_girder(three_girders())),
    "bridge_mirrored_diaphragm.dxf": saver(lambda: mirrored_diaphragm(three_girders())),
    # Spans shorter than the form's initial transition lengths reach.
    "bridge_3girder_2x16m.dxf": saver(lambda: three_girders(span_length=16.0)),
    # Drawings of the sample bridge that give its model.
    "bridge_annotated_axes.dxf": saver(lambda: annotated_axes(three_girders())),
    "bridge_paper_space.dxf": saver(lambda: paper_space(three_girders())),
    "bridge_nested_blocks.dxf": saver(lambda: nested_blocks(three_girders())),
    # The whole bridge drawn from x = 60 m back to 0: the girder on the
    # right, seen that way, comes first.
    "bridge_right_to_left.dxf":
        saver(lambda: reordered_girders(reversed_girders(three_girders(), (0, 1, 2)), (2, 1, 0))),
    # Skewed, flared and curved bridges, each diaphragm through the girders
    # along its support line.
    "bridge_skew45_6girder.dxf": saver(lambda: skewed_bridge(new_drawing("R2013"), 6, 2, 45)),
    "bridge_skew30_6girder.dxf": saver(lambda: skewed_bridge(new_drawing("R2013"), 6, 2, 30)),
    "bridge_skew45_3girder.dxf": saver(lambda: skewed_bridge(new_drawing("R2013"), 3, 2, 45)),
    "bridge_flared.dxf": saver(lambda: flared_bridge(new_drawing("R2013"))),
    "bridge_curved_chords.dxf": saver(lambda: curved_bridge(new_drawing("R2013"))),
    # Drawings the tool refuses.
    "bridge_cut_in_label.dxf": lambda path: cut_inside_label(path, labelled_axes(three_girders())),
    "bridge_polyline_girder.dxf": saver(lambda: as_polyline(three_girders(), "主梁", 1, "2d")),
    "bridge_polyline3d_girder.dxf": saver(lambda: as_polyline(three_girders(), "主梁", 0, "3d")),
    "bridge_r12.dxf": saver(lambda: r12_bridge(new_drawing("R12"), girders=3, spans=2)),
    "bridge_line_diaphragm.dxf": saver(lambda: with_line(three_girders())),
    "bridge_arc_girder.dxf": saver(lambda: with_arc(three_girders())),
    "bridge_spline_diaphragm.dxf": saver(lambda: with_spline(three_girders())),
    "bridge_ellipse_diaphragm.dxf": saver(lambda: with_ellipse(three_girders())),
    "bridge_girder_twice.dxf": saver(lambda: girder_twice(three_girders())),
    "bridge_left_girder_copy_last.dxf": saver(lambda: left_girder_copy_last(three_girders())),
    "bridge_girder_per_span.dxf": saver(lambda: girder_per_span(three_girders())),
    "bridge_reversed_middle_girder.dxf": saver(lambda: reversed_girders(three_girders(), (1,))),
    # A middle diaphragm at x = 100 m on the 60 m bridge.
    "bridge_diaphragm_off_deck.dxf":
        saver(lambda: moved_axis(three_girders(), "中横梁", 1, [(100, 4.8), (100, 2.4), (100, 0)])),
    # An end diaphragm across the left and the middle girder only.
    "bridge_end_diaphragm_two_girders.dxf":
        saver(lambda: moved_axis(three_girders(), "端横梁", 0, [(0, 4.8), (0, 2.4)])),
    # An end diaphragm 2.5 m past both edge girders.
    "bridge_end_diaphragm_overhang.dxf":
        saver(lambda: moved_axis(three_girders(), "端横梁", 1, [(30, 7.3), (30, 2.4), (30, -2.5)])),
    "bridge_bearing_symbol.dxf": saver(lambda: bearing_symbol(three_girders())),
    # A virtual diaphragm stopping short of the right girder.
    "bridge_virtual_diaphragm_short.dxf":
        saver(lambda: moved_axis(three_girders(), "虚拟横梁A", 2, [(37.5, 4.8), (37.5, 1.0)])),
    # Axes that are no lightweight polyline of model space, each refused.
    "bridge_block_lines_girder.dxf":
        saver(lambda: in_block(three_girders(), "主梁", 1, "GIRDER", "0", "主梁", "line")),
    "bridge_block_polyline_girder.dxf":
        saver(lambda: in_block(three_girders(), "主梁", 1, "GIRDER", "主梁", "0", "2d")),
    "bridge_block_lines_diaphragm.dxf":
        saver(lambda: in_block(three_girders(), "中横梁", 1, "DIAPHRAGM", "中横梁", "0", "line")),
    "bridge_mline_girder.dxf": saver(lambda: as_mline(three_girders(), "主梁", 1)),
    "bridge_xline_diaphragm.dxf": saver(lambda: as_xline(three_girders(), "中横梁", 1)),
    "bridge_line_girders.dxf": saver(lambda: as_lines(three_girders(), "主梁")),
    # DXF layer names do not tell ASCII case apart: the sample's model.
    "bridge_lowercase_virtual_layer.dxf": saver(lambda: three_girders(virtual_layer="虚拟横梁a")),
    # The sample scaled to centimetres, and the sample in metres in a
    # template that says millimetres (its model).
    "bridge_centimetres.dxf": saver(lambda: with_units(three_girders(span_length=3000.0, spacing=240.0), 5)),
    "bridge_insunits_mm.dxf": saver(lambda: with_units(three_girders(), 4)),
    "bridge_application_data.dxf": saver(lambda: application_data(three_girders())),
    # Releases before 2007 in the encodings real writers use: UTF-8 texts
    # declaring no code page or code page 1252 (the sample's model, or R12's
    # refusal), a code page 1252 note on a layer the tool does not read (the
    # sample's model), and a read layer whose name is neither UTF-8 nor code
    # page 936 (refused).
    "bridge_r2000_utf8.dxf":
        lambda path: without_codepage(path, bridge(new_drawing("R2000", "utf8"), girders=3, spans=2)),
    "bridge_r12_utf8.dxf": saver(lambda: r12_bridge(new_drawing("R12", "utf8"), girders=3, spans=2)),
    "bridge_cp1252_note.dxf": saver(lambda: slope_note(bridge(new_drawing("R2000", "cp1252"), girders=3, spans=2))),
    "bridge_cp1252_layer.dxf":
        saver(lambda: stray_latin_layer(bridge(new_drawing("R2000", "cp1252"), girders=3, spans=2))),
    # Code page 936 names under a header that declares code page 1252: ezdxf
    # declares ANSI_936 only for the encoding name "gbk" (the sample's model).
    "bridge_gbk_declared_1252.dxf": saver(lambda: bridge(new_drawing("R2000", "cp936"), girders=3, spans=2)),
    "bridge_cut_in_tables.dxf": lambda path: cut_in_tables(path, three_girders()),
    "bridge_wire_layers.dxf": saver(lambda: wire_layers(three_girders())),
    "bridge_repeated_vertex.dxf": saver(lambda: repeated_pier_vertex(three_girders())),
    # Girders out of order: the right one first, every girder drawn from
    # x = 60 m back to 0 in the sample's file order, the middle ones of four
    # swapped.
    "bridge_right_girder_first.dxf": saver(lambda: reordered_girders(three_girders(), (2, 1, 0))),
    "bridge_girders_drawn_back.dxf": saver(lambda: reversed_girders(three_girders(), (0, 1, 2))),
    "bridge_middle_girders_swapped.dxf":
        saver(lambda: reordered_girders(bridge(new_drawing("R2013"), girders=4, spans=2), (0, 2, 1, 3))),
    # Diaphragms drawn twice, past the edge girders, away from the supports.
    "bridge_middle_diaphragm_twice.dxf": saver(lambda: copied_axis(three_girders(), "中横梁", 0)),
    "bridge_end_diaphragm_twice.dxf": saver(lambda: copied_axis(three_girders(), "端横梁", 1)),
    "bridge_middle_diaphragm_overhang.dxf":
        saver(lambda: moved_axis(three_girders(), "中横梁", 0, [(15, 5.3), (15, 2.4), (15, -0.5)])),
    "bridge_virtual_diaphragm_overhang.dxf":
        saver(lambda: moved_axis(three_girders(), "虚拟横梁A", 1, [(22.5, 5.3), (22.5, -0.5)])),
    "bridge_end_diaphragm_mid_span.dxf":
        saver(lambda: moved_axis(three_girders(), "端横梁", 1, [(20, 4.8), (20, 2.4), (20, 0)])),
    "bridge_skew30_square_ends.dxf": saver(lambda: skewed_bridge(new_drawing("R2013"), 3, 2, 30, square_ends=True)),
    # Girders drawn in pieces with a gap: every one per span (2 mm), the
    # middle one alone (5 mm).
    "bridge_girder_pieces_gap.dxf": saver(lambda: girders_in_pieces(three_girders(), (0, 1, 2), 0.002)),
    "bridge_middle_girder_pieces.dxf": saver(lambda: girders_in_pieces(three_girders(), (1,), 0.005)),
    # Two girders, the left one drawn as one polyline per span, touching.
    "bridge_left_girder_pieces.dxf":
        saver(lambda: girders_in_pieces(bridge(new_drawing("R2013"), girders=2, spans=2), (0,), 0.0)),
    # The right girder carried on across the deck along the last end
    # diaphragm.
    "bridge_girder_carried_on.dxf": saver(lambda: carried_on(three_girders())),
    # Straight girders flaring from the pier on a 45 degree skew, and a
    # curve of 150 m (the right girder) with spans of 21 and 45 m, ten
    # girders 3.5 m apart, radial supports.
    "bridge_flare_at_pier.dxf": saver(lambda: flare_at_pier(new_drawing("R2013"))),
    "bridge_curve_r150.dxf":
        saver(lambda: chorded_curve(new_drawing("R2013"), 150.0, [150.0 + 3.5 * (9 - i) for i in range(10)],
                                    [0.0, 21.0 / 150.0, 66.0 / 150.0])),
    # A reverse curve, four girders 3.583 m apart on 150 m to the left, then
    # 150 m to the right; and a compound curve, ten girders 3.5 m apart on
    # 270 m, then 150 m, to the right, two spans of 40 m.
    "bridge_scurve_r150.dxf":
        saver(lambda: aligned_curve(new_drawing("R2013"), [(30.0, 1 / 150.0), (30.0, -1 / 150.0)],
                                    [3.583 * (1.5 - i) for i in range(4)])),
    "bridge_compound_r270_r150.dxf":
        saver(lambda: aligned_curve(new_drawing("R2013"), [(40.0, -1 / 270.0), (40.0, -1 / 150.0)],
                                    [3.5 * (4.5 - i) for i in range(10)])),
    # The sample without the end diaphragm at the last support, at the first
    # one (both refused) and at the pier (its model less that diaphragm).
    "bridge_no_last_end_diaphragm.dxf": saver(lambda: without_axis(three_girders(), "端横梁", 2)),
    "bridge_no_first_end_diaphragm.dxf": saver(lambda: without_axis(three_girders(), "端横梁", 0)),
    "bridge_no_pier_end_diaphragm.dxf": saver(lambda: without_axis(three_girders(), "端横梁", 1)),
    # Drawings that hold no entity at all.
    "bridge_r12_no_entities.dxf": saver(lambda: r12_without_entities(new_drawing("R12"))),
    "bridge_bare_entities.dxf": bare_entities,
    # The sample in code page 932, whose bytes are valid GBK too.
    "bridge_cp932.dxf": saver(lambda: bridge(new_drawing("R2000", "cp932"), girders=3, spans=2)),
    # The sample scaled to millimetres, declared so.
    "bridge_millimetres.dxf": saver(lambda: with_units(three_girders(span_length=30000.0, spacing=2400.0), 4)),
}

# Layer names that only resemble the tool's, and axes left on layers it does
# not read.

def on_layer(doc, layer, indexes, name):
    """Axes number indexes of layer moved onto the layer name, as a slip of
    the keyboard, an input method, a paste or a bound external reference
    leaves them."""
    if not doc.layers.has_entry(name):
        doc.layers.add(name)
    for k, e in enumerate(list(axis_layer_polylines(doc, layer))):
        if k in indexes:
            e.dxf.layer = name
    return doc


def joined_onto(doc, layer, index, onto, tail):
    """Axis number index of layer joined onto the line tail that starts where
    it ends, the joined path on the layer onto: so Inkscape's DXF export
    leaves a path joined to the next one across layers."""
    doc.layers.add(onto)
    axis = list(axis_layer_polylines(doc, layer))[index]
    points = axis.get_points(format="xy")
    doc.modelspace().add_lwpolyline(points + tail, dxfattribs={"layer": onto})
    doc.modelspace().delete_entity(axis)
    return doc


def dimension_joined(doc):
    """The middle girder joined onto the extension and dimension line of the
    bridge's length on 标注."""
    return joined_onto(doc, "主梁", 1, "标注", [(60, -1.5), (0, -1.5)])


def note_joined(doc):
    """The second virtual diaphragm joined onto a note's leader on 说明."""
    joined_onto(doc, "虚拟横梁A", 1, "说明", [(24, -1.5), (28, -1.5)])
    doc.modelspace().add_text("横隔板", dxfattribs={"layer": "说明", "height": 0.3}).set_pos((24, -1.4))
    return doc


def ordinary_layers(doc):
    """Lines of an ordinary plan on other layers, none where an axis would
    stand: a road centreline past the bridge, deck edges outside the edge
    girders, pier and section lines past them, the middle girder's outline,
    wet joints from end to end without a pier vertex, a dimension line, a
    frame, bearing lines on the end diaphragms and the girder axes copied
    onto an axis layer."""
    msp = doc.modelspace()
    lines = {
        "道路中心线": [[(-20, 3.6), (80, 3.6)]],
        "桥面边线": [[(0, 5.8), (60, 5.8)], [(0, -1.0), (60, -1.0)]],
        "桥墩": [[(30, 6.5), (30, -1.7)]],
        "剖切线": [[(15, 7.0), (15, -2.2)]],
        "主梁轮廓": [[(0, 1.6), (60, 1.6), (60, 3.2), (0, 3.2), (0, 1.6)]],
        "湿接缝": [[(0, 3.6), (60, 3.6)], [(0, 1.2), (60, 1.2)]],
        "标注": [[(0, -2.0), (60, -2.0)], [(0, -1.8), (0, -2.2)], [(60, -1.8), (60, -2.2)]],
        "0": [[(-30, -30), (90, -30), (90, 30), (-30, 30), (-30, -30)]],
        "DEFPOINTS": [[(0, 0), (0.1, 0.1)]],
        "支座": [[(0, 4.8), (0, 0)], [(30, 4.8), (30, 0)], [(60, 4.8), (60, 0)]],
        "轴线": [[(0, y), (30, y), (60, y)] for y in (4.8, 2.4, 0.0)],
    }
    for layer, polylines in lines.items():
        if not doc.layers.has_entry(layer):
            doc.layers.add(layer)
        for points in polylines:
            msp.add_lwpolyline(points, dxfattribs={"layer": layer})
    return doc


def gbk_bridge(encoding):
    """The sample in release 2000 under code page 936 ("gbk" declares
    ANSI_936, "cp936" ANSI_1252 over the same bytes)."""
    return bridge(new_drawing("R2000", encoding), girders=3, spans=2)


DRAWINGS.update({
    # Two of the four virtual diaphragms on 虚拟横梁Ａ (U+FF21), typed in
    # full-width mode, in UTF-8, code page 936 and code page 936 declared
    # 1252: the sample's model.
    "bridge_layer_fullwidth.dxf": saver(lambda: on_layer(three_girders(), "虚拟横梁A", (0, 2), "虚拟横梁Ａ")),
    "bridge_layer_fullwidth_gbk.dxf": saver(lambda: on_layer(gbk_bridge("gbk"), "虚拟横梁A", (0, 2), "虚拟横梁Ａ")),
    "bridge_layer_fullwidth_1252.dxf": saver(lambda: on_layer(gbk_bridge("cp936"), "虚拟横梁A", (0, 2), "虚拟横梁Ａ")),
    # Refused: the middle girder on 主樑 (traditional), the end diaphragms on
    # 端横梁 with the compatibility ideograph U+F97A and the middle ones with a
    # trailing U+200B (both written as \U+ escapes), the last end diaphragm
    # on a bound external reference's layer, a virtual diaphragm on
    # 虚拟横梁B while the form has one width.
    "bridge_layer_traditional_gbk.dxf": saver(lambda: on_layer(gbk_bridge("gbk"), "主梁", (1,), "主樑")),
    "bridge_layer_compat_1252.dxf": saver(lambda: on_layer(gbk_bridge("cp936"), "端横梁", (0, 1, 2), "端横\uf97a")),
    "bridge_layer_invisible_gbk.dxf": saver(lambda: on_layer(gbk_bridge("gbk"), "中横梁", (0, 1), "中横梁\u200b")),
    "bridge_layer_xref.dxf": saver(lambda: on_layer(three_girders(), "端横梁", (2,), "桥$0$端横梁")),
    "bridge_layer_virtual_b.dxf": saver(lambda: on_layer(three_girders(), "虚拟横梁A", (3,), "虚拟横梁B")),
    # Axes on layers the tool does not read, each named in a warning: the
    # middle girder joined onto a dimension line (in UTF-8 and in code page
    # 936) or alone on layer 0, a virtual diaphragm joined onto a note (code
    # page 936 declared 1252). Ordinary lines on other layers warn of nothing.
    "bridge_stray_dimension.dxf": saver(lambda: dimension_joined(three_girders())),
    "bridge_stray_dimension_gbk.dxf": saver(lambda: dimension_joined(gbk_bridge("gbk"))),
    "bridge_stray_layer0.dxf": saver(lambda: on_layer(three_girders(), "主梁", (1,), "0")),
    "bridge_stray_note_1252.dxf": saver(lambda: note_joined(gbk_bridge("cp936"))),
    "bridge_stray_ordinary.dxf": saver(lambda: ordinary_layers(three_girders())),
})


# Lines a writer joined onto an axis, and loop ramps, each in the three
# encodings the tool reads: UTF-8 (release 2013), code page 936 declared so
# and code page 936 under a header that declares code page 1252.
ENCODINGS = {"utf8": ("R2013", None), "gbk": ("R2000", "gbk"), "gbk1252": ("R2000", "cp936")}


def split_girder(doc, index, vertex):
    """Girder number index drawn as two polylines that meet at its vertex
    number vertex, in its place in the file."""
    msp = doc.modelspace()
    e = axis_layer_polylines(doc, "主梁")[index]
    points = e.get_points(format="xy")
    for piece in (points[:vertex + 1], points[vertex:]):
        place(doc, msp.add_lwpolyline(piece, dxfattribs={"layer": "主梁"}), e)
    msp.delete_entity(e)
    return doc


def loop_ramp(doc, degrees, spans, radius=50.0, girders=4, spacing=2.5, right=False):
    """Girders spacing apart round a centreline of radius turning degrees in
    all (to the left, or to the right), in spans of equal angle drawn as
    chords; every diaphragm radial."""
    length = radius * math.radians(degrees) / spans
    k = (-1 if right else 1) / radius
    return aligned_curve(doc, [(length, k)] * spans, [spacing * ((girders - 1) / 2 - i) for i in range(girders)])


def tight_curve(doc, degrees, spans, radius=40.0):
    """The sample's three girders on a curve to the right of radius (the
    middle girder) turning degrees at every pier."""
    return aligned_curve(doc, [(radius * math.radians(degrees), -1 / radius)] * spans, [2.4, 0.0, -2.4])


JOINED_AND_LOOPS = {
    # The first middle diaphragm carried on 5 m along the right girder.
    "bridge_joined_middle_along":
        lambda doc: moved_axis(bridge(doc, 3, 2), "中横梁", 0, [(15, 4.8), (15, 2.4), (15, 0), (20, 0)]),
    # The right girder, drawn from x = 60 m back to 0, joined onto the last
    # end diaphragm and gone from the girder layer.
    "bridge_joined_end_girder":
        lambda doc: without_axis(moved_axis(bridge(doc, 3, 2), "端横梁", 2,
                                            [(60, 4.8), (60, 2.4), (60, 0), (30, 0), (0, 0)]), "主梁", 2),
    # A pier's mark of 1.5 m joined onto the right girder's end.
    "bridge_joined_pier_mark":
        lambda doc: moved_axis(bridge(doc, 3, 2), "主梁", 2, [(0, 0), (30, 0), (60, 0), (60, -1.5)]),
    # A loop ramp turning 270 degrees to the left in nine spans (the left
    # girder inside), and one of 200 degrees to the right in seven with its
    # right girder drawn first.
    "bridge_loop_270": lambda doc: loop_ramp(doc, 270, 9),
    "bridge_loop_200_right_girder_first":
        lambda doc: reordered_girders(loop_ramp(doc, 200, 7, right=True), (3, 2, 1, 0)),
    # Three spans turning 40 degrees at each pier, the middle girder drawn as
    # two polylines that meet at the second pier.
    "bridge_tight_pieces": lambda doc: split_girder(tight_curve(doc, 40, 3), 1, 2),
}
for _name, _make in JOINED_AND_LOOPS.items():
    for _encoding, (_version, _codepage) in ENCODINGS.items():
        DRAWINGS["%s_%s.dxf" % (_name, _encoding)] = \
            (lambda make, version, codepage: saver(lambda: make(new_drawing(version, codepage))))(_make, _version, _codepage)

# Not written here, each written once by another writer (Debian packages)
# and committed as it came out:
# - bridge_gdal_utf8.dxf: GDAL/OGR 3.6 (gdal-bin), `ogr2ogr -f DXF
#   bridge_gdal_utf8.dxf bridge.geojson` from a GeoJSON of the sample's
#   polylines in its file order, each LineString with its layer in the
#   property "Layer" (UTF-8); GDAL writes AC1018 with UTF-8 texts and declares
#   ANSI_1252 (and $INSUNITS 1, inches).
# - bridge_dxflib_utf8.dxf: dxflib 3.26 (libdxflib-dev), a throwaway program
#   that wrote the sample's polylines in its order through DL_Dxf::out(path,
#   DL_Codes::AC1015), writeHeader, the tables (layers "0", "主梁", "端横梁",
#   "中横梁", "虚拟横梁A" as UTF-8), writePolyline/writeVertex per axis,
#   writeObjects and dxfEOF; dxflib writes UTF-8 layer names in AC1015.
# - bridge_gdal_gbk.dxf: GDAL/OGR 3.6, `ogr2ogr -f DXF bridge_gdal_gbk.dxf
#   bridge.shp` from a Shapefile of the same polylines whose field "Layer"
#   holds the names in code page 936, made with python3-gdal (layer option
#   ENCODING=CP936) and its .cpg deleted; GDAL then writes the bytes as they
#   are, in AC1018 from its template, declaring ANSI_1252.
# All three give the sample's model.

for name in sys.argv[1:] or DRAWINGS:
    DRAWINGS[name](name)

#!/usr/bin/python3
"""Writes the sample drawings of this folder with Debian's python3-ezdxf.

Run by hand from this folder (apt-get install python3-ezdxf); the tests only
read the committed output and need no ezdxf.
"""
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
    # Other entity types on the girder layer are not axes.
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


def bridge(doc, girders, spans, span_length=30.0, spacing=2.4):
    """A prefabricated girder bridge: girder axes left to right in file order
    (left is +y when looking along +x), end diaphragms at the ends and the
    piers, middle diaphragms at mid-span, virtual diaphragms at the quarters."""
    colours = {"主梁": 1, "端横梁": 2, "中横梁": 3, "虚拟横梁A": 4}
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
            msp.add_lwpolyline(across(span_length * (k + q)), dxfattribs={"layer": "虚拟横梁A"})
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


axes(new_drawing("R2000", "gbk")).saveas("axes_r2000_gbk.dxf")
axes(new_drawing("R2013")).saveas("axes_r2013_utf8.dxf")
bridge(new_drawing("R2013"), girders=3, spans=2).saveas("bridge_3girder_2span.dxf")
bridge(new_drawing("R2013"), girders=2, spans=2).saveas("bridge_2girder_2span.dxf")
block_girder(bridge(new_drawing("R2013"), girders=3, spans=2)).saveas("bridge_block_girder.dxf")
inserted_girder(bridge(new_drawing("R2013"), girders=2, spans=2)).saveas("bridge_inserted_girder.dxf")
inserted_diaphragm(bridge(new_drawing("R2013"), girders=2, spans=2)).saveas("bridge_inserted_diaphragm.dxf")
bulged_girder(bridge(new_drawing("R2013"), girders=3, spans=2)).saveas("bridge_bulged_girder.dxf")
mirrored_diaphragm(bridge(new_drawing("R2013"), girders=3, spans=2)).saveas("bridge_mirrored_diaphragm.dxf")
# Spans shorter than the form's initial transition lengths reach.
bridge(new_drawing("R2013"), girders=3, spans=2, span_length=16.0).saveas("bridge_3girder_2x16m.dxf")
